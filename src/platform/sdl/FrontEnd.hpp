#pragma once
// The SDL front ends: a resizable portrait window, or a headless software renderer into an
// off-screen surface. Both draw the engine's screens through the same canvas.
#include <memory>
#include <string>

#include "engine/Canvas.hpp"
#include "platform/Audio.hpp"
#include "platform/System.hpp"

namespace wl {

struct FrontEndOptions {
    bool headless = false;
    int windowWidth = 450;        // initial window size in screen points (9:16)
    int windowHeight = 800;
    std::string title = "Wordlume";
    std::string dataDir;          // the player's data folder (for System::dataFolder)
};

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Opens the window (or the off-screen surface), audio and fonts. False with a log line
    // when SDL cannot start.
    virtual bool init(const FrontEndOptions& options) = 0;
    // Handles pending window and input events, feeding the engine (taps, back key, keys,
    // pause/resume, resize). False once the player closed the window.
    virtual bool pumpEvents() = 0;
    // Waits up to that many seconds for a window or input event (or a wake-up()), leaving it
    // for pumpEvents(). Returns at once when one is pending.
    virtual void waitForEvents(double seconds) = 0;
    // Ends a waitForEvents() early; safe from any thread.
    virtual void wakeUp() = 0;
    // Whether a window or input event (or a wakeUp()) waits for pumpEvents(); never waits. For a
    // loop that is called back every display frame instead of waiting (the browser).
    virtual bool eventsPending() = 0;
    // The front end's own work spread over frames: sharpening pictures drawn at a provisional
    // size, and, when the frame has time to spare, a slice of making the sounds. True while some
    // remains, so the loop must not wait for events.
    virtual bool stepWork(bool spareTime = true) = 0;
    // Draws the engine's screens and shows them (headless: into the off-screen surface).
    virtual void render() = 0;
    // Writes the last drawn frame as a 24-bit RGB PNG (draws one first when none was drawn).
    virtual bool screenshot(const std::string& pngPath) = 0;
    virtual bool headless() const = 0;
    virtual size_t textureBytes() const = 0;   // pictures and texts kept ready to draw
    virtual Canvas& canvas() = 0;
    virtual Audio& audio() = 0;       // plays sounds; headless: silent, counts what was played
    virtual System& system() = 0;
};

std::unique_ptr<FrontEnd> createFrontEnd(bool headless);

} // namespace wl
