#pragma once
// The canvas on an SDL renderer: the design canvas letterboxed into the renderer's output,
// pictures rendered at the size they are shown (cached by size bucket, least recently used
// dropped first), anti-aliased rounded boxes and text through SDL_ttf.
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Canvas.hpp"
#include "engine/Resources.hpp"
#include "platform/sdl/Letterbox.hpp"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace wl {

// Textures by key, with a memory budget. Entries used in the current frame are never dropped,
// so a frame that needs more than the budget still draws everything; entries not used for a
// while are dropped too, so that only what the screen shows now (and what was rendered for the
// next level) stays.
class TextureCache {
public:
    explicit TextureCache(size_t budgetBytes) : budget_(budgetBytes) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastFrame = 0;
        bool opaque = false;     // every pixel fully covered: drawn without blending
        bool pinned = false;     // rendered ahead of need and not drawn since: kept
    };
    Entry* find(const std::string& key, uint64_t frame);
    Entry* insert(const std::string& key, SDL_Texture* texture, int w, int h, uint64_t frame, bool opaque = false);
    void clear();
    // Drops what was last used before that frame (pinned entries stay).
    void dropUnusedBefore(uint64_t frame);
    void unpinAll();
    size_t bytes() const { return bytes_; }
    size_t size() const { return map_.size(); }

private:
    using Order = std::list<std::string>;   // most recently used first
    struct Slot {
        Entry entry;
        Order::iterator pos;
    };
    void evict(uint64_t frame);
    size_t budget_, bytes_ = 0;
    Order order_;
    std::unordered_map<std::string, Slot> map_;
};

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas() override;

    // ---- Canvas
    void clear(Color c) override;
    bool drawPicture(const std::string& name, const Quad& q, Color tint, float alpha) override;
    void lightenPicture(const std::string& name, const Quad& q, float amount, float alpha) override;
    void fillRoundedRect(const Quad& q, Color c, float radius, float alpha) override;
    void drawText(const std::string& utf8, const Quad& q, const TextStyle& style, float alpha) override;
    Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) override;
    bool hasPicture(const std::string& name) override;
    void preloadPicture(const std::string& name, Vec2 size) override;
    void pushClip(const Quad& q) override;
    void popClip() override;

    // ---- the front end's side
    // Takes the renderer's output size for this frame (call before drawing).
    void beginFrame();
    void flush();                                   // runs the renderer's queued drawing
    const Letterbox& letterbox() const { return letterbox_; }
    Color barColor{18, 16, 30, 255};                // outside the design canvas
    // A window draws every frame: sizes that keep changing use textures of nearby sizes, and a
    // large picture seen for the first time shows at half resolution until the next frames.
    // Headless frames are drawn only for screenshots, so every picture is rendered exactly.
    void setInteractive(bool on) { interactive_ = on; }

    // Where picture bytes come from (the game's resources unless a test says otherwise).
    using PictureResolver = std::function<std::optional<PictureSource>(const std::string&)>;
    void setPictureResolver(PictureResolver r);
    // Where the fonts are looked for, in order. By default the fonts the game carries
    // (Quicksand and Lato, from Debian's fonts-quicksand and fonts-lato at build time).
    void setFontFolders(std::vector<std::string> folders);
    bool fontsAvailable();

    size_t pictureCacheBytes() const { return pictures_.bytes(); }
    size_t textCacheBytes() const { return texts_.bytes(); }
    size_t maskCacheBytes() const { return masks_.bytes(); }
    int rasterizedCount() const { return rasterized_; }   // pictures rendered so far
    // The last frame showed a picture at a stand-in size: the next frames draw it sharp.
    bool provisionalPictures() const { return provisional_; }

private:
    struct Picture;           // what is known about one picture source
    struct FontFile;
    TextureCache::Entry* pictureTexture(const std::string& name, float pixelW, float pixelH, bool allowStall);
    Picture* pictureInfo(const std::string& name);
    TTF_Font* font(FontFace face, bool bold, int pixelSize);
    bool loadFonts();
    void drawPlaceholder(const Quad& q);
    void settleClear(const SDL_Rect* opaqueCover);
    TextureCache::Entry* maskTexture(int w, int h, int r, Color c);
    // Draws t over the quad's box, scaled to outW x outH output pixels. When the texture already
    // has that size (within a pixel) and the quad is upright, it is copied 1:1 on whole pixels.
    // Added (additive blending) instead of laid over, when `add`.
    void drawTexture(const TextureCache::Entry& t, const Quad& q, float outW, float outH, Color tint, float alpha,
                     bool add = false);
    TextureCache::Entry* insertTexture(TextureCache& cache, const std::string& key, SDL_Surface* s);

    SDL_Renderer* renderer_;
    Letterbox letterbox_;
    uint64_t frame_ = 1;
    bool pendingClear_ = false;
    bool interactive_ = false;
    Color clearColor_;
    std::vector<SDL_Rect> clips_;   // nested clips, innermost last
    SDL_Rect view_{0, 0, 720, 1280};
    double rasterMsThisFrame_ = 0;
    int rasterized_ = 0;
    bool provisional_ = false;
    uint64_t preloadFrame_ = 0;     // the frame of the latest batch of pictures rendered ahead
    TextureCache pictures_{48u << 20};
    TextureCache texts_{12u << 20};
    TextureCache masks_{16u << 20};
    PictureResolver resolver_;
    std::map<std::string, std::unique_ptr<Picture>> info_;
    std::set<std::string> warnedMissing_;

    std::vector<std::string> fontFolders_;
    bool fontsTried_ = false, fontsOk_ = false;
    std::map<std::string, std::unique_ptr<FontFile>> fontFiles_;   // "title", "text", "textBold"
    std::map<std::string, TTF_Font*> fonts_;                        // by file and pixel size
    std::unordered_map<std::string, Vec2> measured_;
};

} // namespace wl
