#pragma once
// The SDL front end behind createFrontEnd(): a window with a vsync renderer, or (headless) the
// software renderer drawing into an off-screen 720 x 1280 surface.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/sdl/FrontEnd.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlCanvas.hpp"
#include "platform/sdl/SdlSystem.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Cursor;
union SDL_Event;

namespace wl {

class SdlFrontEnd : public FrontEnd {
public:
    explicit SdlFrontEnd(bool headless) : headless_(headless) {}
    ~SdlFrontEnd() override;

    bool init(const FrontEndOptions& options) override;
    bool pumpEvents() override;
    void waitForEvents(double seconds) override;
    void wakeUp() override;
    bool eventsPending() override;
    bool stepWork(bool spareTime = true) override;
    void render() override;
    bool screenshot(const std::string& pngPath) override;
    bool headless() const override { return headless_; }
    size_t textureBytes() const override;
    Canvas& canvas() override { return *canvas_; }
    Audio& audio() override;
    System& system() override { return *system_; }

    SdlCanvas& sdlCanvas() { return *canvas_; }
    SdlSystem& sdlSystem() { return *system_; }
    CountingAudio& countingAudio() { return counting_; }
    SdlAudio& sdlAudio() { return sound_; }                  // what a window plays   // what the headless runner played
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    uint64_t framesDrawn() const { return framesDrawn_; }
    Color background{24, 20, 40, 255};                       // under the screen's own pictures

    // Window points (mouse coordinates) to design-canvas coordinates.
    Vec2 windowToDesign(float x, float y) const;

private:
    void drawFrame();
    void handle(const SDL_Event& e);
    void updateDisplaySize();
    void updateBackground();
    // A pointing hand over a button, the arrow elsewhere.
    void updateCursor();
    bool writePng(const std::string& path);

    bool headless_;
    bool sdlStarted_ = false, quit_ = false;
    std::atomic<uint32_t> wakeEvent_{0};     // the event that wakeUp() sends
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;           // headless frame
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<SdlSystem> system_;
    SdlAudio sound_;
    static constexpr double kSoundMsPerFrame = 3;   // making sounds, per frame
    CountingAudio counting_;
    uint64_t framesDrawn_ = 0;
    bool focused_ = true, minimized_ = false, inBackground_ = false;
    std::optional<long long> finger_;         // the touch that is pressing now
    SDL_Cursor* handCursor_ = nullptr;        // made the first time a button is under the mouse
    bool handShown_ = false;
};

} // namespace wl
