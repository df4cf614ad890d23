#include "platform/sdl/SdlCanvas.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Log.hpp"
#include "platform/sdl/PictureRaster.hpp"

namespace wl {

// ---------------------------------------------------------------- texture cache

TextureCache::Entry* TextureCache::find(const std::string& key, uint64_t frame) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    order_.splice(order_.begin(), order_, it->second.pos);
    it->second.entry.lastFrame = frame;
    return &it->second.entry;
}

TextureCache::Entry* TextureCache::insert(const std::string& key, SDL_Texture* texture, int w, int h, uint64_t frame) {
    auto it = map_.find(key);
    if (it != map_.end()) {
        bytes_ -= size_t(it->second.entry.w) * it->second.entry.h * 4;
        SDL_DestroyTexture(it->second.entry.texture);
        order_.erase(it->second.pos);
        map_.erase(it);
    }
    order_.push_front(key);
    Slot& slot = map_[key];
    slot.entry = Entry{texture, w, h, frame};
    slot.pos = order_.begin();
    bytes_ += size_t(w) * h * 4;
    evict(frame);
    return &map_[key].entry;
}

void TextureCache::evict(uint64_t frame) {
    while (bytes_ > budget_ && !order_.empty()) {
        auto it = map_.find(order_.back());
        if (it->second.entry.lastFrame >= frame) break;   // still on screen this frame
        bytes_ -= size_t(it->second.entry.w) * it->second.entry.h * 4;
        SDL_DestroyTexture(it->second.entry.texture);
        map_.erase(it);
        order_.pop_back();
    }
}

void TextureCache::clear() {
    for (auto& [key, slot] : map_) SDL_DestroyTexture(slot.entry.texture);
    map_.clear();
    order_.clear();
    bytes_ = 0;
}

// ---------------------------------------------------------------- canvas

struct SdlCanvas::Picture {
    bool found = false;
    PictureSource source;
    std::optional<Vec2> intrinsic;       // SVG only
    std::set<int> buckets;               // sizes rendered so far (may have been dropped since)
};

struct SdlCanvas::FontFile {
    std::string path;
    std::string bytes;                   // kept alive while fonts opened from it are open
};

namespace {

uint8_t alphaByte(float a) { return uint8_t(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Texture* textureFrom(SDL_Renderer* r, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

constexpr double kRasterBudgetMs = 12;   // per frame, before falling back to another size
constexpr int kMaxTextureSide = 4096;

} // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {
    resolver_ = [](const std::string& name) { return Resources::instance().picture(name); };
    if (TTF_Init() != 0) logError(std::string("SDL_ttf could not start: ") + TTF_GetError());
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) letterbox_ = Letterbox::fit(w, h);
}

SdlCanvas::~SdlCanvas() {
    pictures_.clear();
    texts_.clear();
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    TTF_Quit();
}

void SdlCanvas::setPictureResolver(PictureResolver r) {
    resolver_ = std::move(r);
    info_.clear();
    warnedMissing_.clear();
    pictures_.clear();
}

void SdlCanvas::setFontFolders(std::vector<std::string> folders) {
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    texts_.clear();
    measured_.clear();
    fontFiles_.clear();
    fontFolders_ = std::move(folders);
    fontsTried_ = false;
}

void SdlCanvas::beginFrame() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) letterbox_ = Letterbox::fit(w, h);
    ++frame_;
    rasterMsThisFrame_ = 0;
}

void SdlCanvas::flush() { SDL_RenderFlush(renderer_); }

void SdlCanvas::clear(Color c) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, barColor.r, barColor.g, barColor.b, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect view{int(letterbox_.offsetX), int(letterbox_.offsetY), int(std::ceil(letterbox_.viewWidth())),
                  int(std::ceil(letterbox_.viewHeight()))};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, &view);
    SDL_RenderSetClipRect(renderer_, &view);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// ---- pictures

SdlCanvas::Picture* SdlCanvas::pictureInfo(const std::string& name) {
    auto it = info_.find(name);
    if (it != info_.end()) return it->second.get();
    auto p = std::make_unique<Picture>();
    if (auto src = resolver_ ? resolver_(name) : std::nullopt) {
        p->found = true;
        p->source = std::move(*src);
        if (p->source.format == PictureSource::Format::Svg) p->intrinsic = svgIntrinsicSize(p->source.bytes);
    }
    return info_.emplace(name, std::move(p)).first->second.get();
}

bool SdlCanvas::hasPicture(const std::string& name) { return pictureInfo(name)->found; }

TextureCache::Entry* SdlCanvas::pictureTexture(const std::string& name, float pixelW, float pixelH, bool allowStall) {
    Picture* info = pictureInfo(name);
    if (!info->found) return nullptr;
    const PictureSource& src = info->source;

    if (src.format == PictureSource::Format::Png) {
        if (auto* e = pictures_.find(src.key, frame_)) return e;
        SDL_Surface* s = decodeImage(src.bytes);
        if (!s) return nullptr;
        SDL_Texture* t = textureFrom(renderer_, s);
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        return t ? pictures_.insert(src.key, t, w, h, frame_) : nullptr;
    }

    // SVG: render at the covering size, rounded up to its bucket along the longer side.
    pixelW = std::clamp(pixelW, 1.0f, float(kMaxTextureSide));
    pixelH = std::clamp(pixelH, 1.0f, float(kMaxTextureSide));
    Vec2 intrinsic = info->intrinsic.value_or(Vec2{pixelW, pixelH});
    float cover = std::max(pixelW / intrinsic.x, pixelH / intrinsic.y);
    float longSide = std::max(intrinsic.x, intrinsic.y);
    int bucket = std::min(sizeBucket(longSide * cover), kMaxTextureSide);
    std::string key = src.key + "@" + std::to_string(bucket);
    if (auto* e = pictures_.find(key, frame_)) return e;

    if (!allowStall && rasterMsThisFrame_ > kRasterBudgetMs) {
        // This frame has rendered enough; show the nearest size there is and render later.
        auto above = info->buckets.lower_bound(bucket);
        std::vector<int> tries;
        if (above != info->buckets.end()) tries.push_back(*above);
        if (above != info->buckets.begin()) tries.push_back(*std::prev(above));
        for (int b : tries)
            if (auto* e = pictures_.find(src.key + "@" + std::to_string(b), frame_)) return e;
    }

    auto started = std::chrono::steady_clock::now();
    float s = bucket / longSide;
    SDL_Surface* surface = rasterizeSvg(src.bytes, int(std::ceil(intrinsic.x * s - 0.01f)),
                                        int(std::ceil(intrinsic.y * s - 0.01f)));
    if (!surface) {
        if (warnedMissing_.insert(name).second)
            logWarning("Picture " + name + " (" + src.key + ") does not render: " + SDL_GetError());
        return nullptr;
    }
    SDL_Texture* t = textureFrom(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    rasterMsThisFrame_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++rasterized_;
    if (!t) return nullptr;
    info->buckets.insert(bucket);
    return pictures_.insert(key, t, w, h, frame_);
}

void SdlCanvas::drawTexture(SDL_Texture* t, const Quad& q, float outW, float outH, Color tint, float alpha, bool snap) {
    Vec2 c = letterbox_.toOutput(q.center());
    const Affine& m = q.transform;
    bool mirrored = m.a * m.d - m.b * m.c < 0;
    double angle = q.angleDegrees();
    SDL_FRect dst{c.x - outW / 2, c.y - outH / 2, outW, outH};
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, alphaByte(alpha * tint.a / 255.0f));
    if (std::fabs(angle) < 0.01 && !mirrored) {
        if (snap) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
            dst.w = std::round(dst.w);
            dst.h = std::round(dst.h);
        }
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
    } else {
        // A negative determinant is a mirror: flipping vertically and rotating by the
        // transform's angle gives the same picture.
        SDL_RenderCopyExF(renderer_, t, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

bool SdlCanvas::drawPicture(const std::string& name, const Quad& q, Color tint, float alpha) {
    float outW = q.w * q.scaleX() * letterbox_.scale;
    float outH = q.h * q.scaleY() * letterbox_.scale;
    auto* entry = pictureTexture(name, outW, outH, false);
    if (!entry) {
        if (!pictureInfo(name)->found && warnedMissing_.insert(name).second)
            logWarning("Missing picture: " + name);
        drawPlaceholder(q);
        return false;
    }
    if (outW < 0.5f || outH < 0.5f || alpha <= 0) return true;
    bool exact = std::fabs(entry->w - outW) < 0.5f && std::fabs(entry->h - outH) < 0.5f;
    drawTexture(entry->texture, q, outW, outH, tint, alpha, exact);
    return true;
}

void SdlCanvas::preloadPicture(const std::string& name, Vec2 size) {
    pictureTexture(name, size.x * letterbox_.scale, size.y * letterbox_.scale, true);
}

void SdlCanvas::drawPlaceholder(const Quad& q) {
    SDL_FPoint p[5];
    Vec2 corners[4] = {{0, 0}, {q.w, 0}, {q.w, q.h}, {0, q.h}};
    for (int i = 0; i < 4; ++i) {
        Vec2 o = letterbox_.toOutput(q.transform.apply(corners[i]));
        p[i] = {o.x, o.y};
    }
    p[4] = p[0];
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    SDL_RenderDrawLinesF(renderer_, p, 5);
    // A second ring one pixel inside, so the box stays visible on high-density screens.
    Vec2 c = letterbox_.toOutput(q.center());
    SDL_FPoint inner[5];
    for (int i = 0; i < 5; ++i) {
        float dx = c.x - p[i].x, dy = c.y - p[i].y, len = std::sqrt(dx * dx + dy * dy);
        inner[i] = len > 2 ? SDL_FPoint{p[i].x + dx / len, p[i].y + dy / len} : p[i];
    }
    SDL_RenderDrawLinesF(renderer_, inner, 5);
    SDL_RenderDrawLineF(renderer_, p[0].x, p[0].y, p[2].x, p[2].y);
    SDL_RenderDrawLineF(renderer_, p[1].x, p[1].y, p[3].x, p[3].y);
}

// ---- rounded boxes

namespace {

// White with the coverage of a rounded box of w x h pixels and corner radius r in alpha, with
// a one-pixel clear border so that rotated copies keep soft edges.
SDL_Surface* roundedMask(int w, int h, float r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w + 2, h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float hx = w / 2.0f, hy = h / 2.0f;
    for (int y = 0; y < h + 2; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w + 2; ++x) {
            // Signed distance from the pixel's centre to the box's edge.
            float px = std::fabs(x - 1 + 0.5f - hx) - (hx - r), py = std::fabs(y - 1 + 0.5f - hy) - (hy - r);
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
            float d = outside + std::min(std::max(px, py), 0.0f) - r;
            auto a = Uint32(std::clamp(0.5f - d, 0.0f, 1.0f) * 255.0f + 0.5f);
            row[x] = (a << 24) | 0xffffffu;
        }
    }
    return s;
}

} // namespace

SDL_Texture* SdlCanvas::maskTexture(int w, int h, int r, int& texW, int& texH) {
    std::string key = std::to_string(w) + "x" + std::to_string(h) + "r" + std::to_string(r);
    auto* e = masks_.find(key, frame_);
    if (!e) {
        SDL_Surface* s = roundedMask(w, h, float(r));
        SDL_Texture* t = s ? textureFrom(renderer_, s) : nullptr;
        if (s) SDL_FreeSurface(s);
        if (!t) return nullptr;
        e = masks_.insert(key, t, w + 2, h + 2, frame_);
    }
    texW = e->w;
    texH = e->h;
    return e->texture;
}

void SdlCanvas::fillRoundedRect(const Quad& q, Color c, float radius, float alpha) {
    uint8_t a = alphaByte(alpha * c.a / 255.0f);
    if (a == 0 || q.w <= 0 || q.h <= 0) return;
    float outW = q.w * q.scaleX() * letterbox_.scale, outH = q.h * q.scaleY() * letterbox_.scale;
    float rOut = std::clamp(radius, 0.0f, std::min(q.w, q.h) / 2) * std::min(q.scaleX(), q.scaleY()) * letterbox_.scale;
    const Affine& m = q.transform;
    bool upright = std::fabs(q.angleDegrees()) < 0.01 && m.a * m.d - m.b * m.c > 0;

    if (!upright) {
        // Turned boxes: one coverage mask of the whole box, drawn turned.
        int w = std::max(1, int(std::lround(outW))), h = std::max(1, int(std::lround(outH))), tw = 0, th = 0;
        int r = std::min(int(std::lround(rOut)), std::min(w, h) / 2);
        SDL_Texture* t = maskTexture(w, h, r, tw, th);
        if (!t) return;
        drawTexture(t, q, float(tw), float(th), c, alpha, false);
        return;
    }

    // Upright boxes sit on whole pixels: a quarter of a circle mask in each corner and plain
    // rectangles between them, so that no pixel is covered twice.
    Vec2 c0 = letterbox_.toOutput(q.center());
    int x0 = int(std::lround(c0.x - outW / 2)), y0 = int(std::lround(c0.y - outH / 2));
    int x1 = int(std::lround(c0.x + outW / 2)), y1 = int(std::lround(c0.y + outH / 2));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    int r = std::min(int(std::lround(rOut)), std::min(w, h) / 2);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
    if (r <= 0) {
        SDL_Rect box{x0, y0, w, h};
        SDL_RenderFillRect(renderer_, &box);
        return;
    }
    int tw = 0, th = 0;
    SDL_Texture* circle = maskTexture(2 * r, 2 * r, r, tw, th);
    if (!circle) return;
    SDL_SetTextureColorMod(circle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(circle, a);
    const SDL_Rect corners[4][2] = {
        {{1, 1, r, r}, {x0, y0, r, r}},
        {{1 + r, 1, r, r}, {x1 - r, y0, r, r}},
        {{1, 1 + r, r, r}, {x0, y1 - r, r, r}},
        {{1 + r, 1 + r, r, r}, {x1 - r, y1 - r, r, r}},
    };
    for (auto& [src, dst] : corners) SDL_RenderCopy(renderer_, circle, &src, &dst);
    SDL_Rect bands[3] = {{x0 + r, y0, w - 2 * r, r}, {x0, y0 + r, w, h - 2 * r}, {x0 + r, y1 - r, w - 2 * r, r}};
    for (auto& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
}

// ---- text

bool SdlCanvas::fontsAvailable() { return loadFonts(); }

bool SdlCanvas::loadFonts() {
    if (fontsTried_) return fontsOk_;
    fontsTried_ = true;
    std::vector<std::string> folders = fontFolders_;
    if (folders.empty()) {
        if (const char* env = std::getenv("WORDLUME_FONT_DIR"); env && *env) folders.emplace_back(env);
        folders.emplace_back("/usr/share/fonts/truetype/quicksand");
        folders.emplace_back("/usr/share/fonts/truetype/lato");
    }
    auto load = [&](const std::string& id, const std::string& file) {
        for (const auto& f : folders) {
            std::string path = f + "/" + file;
            if (auto bytes = readFile(path)) {
                fontFiles_[id] = std::make_unique<FontFile>(FontFile{path, std::move(*bytes)});
                return true;
            }
        }
        return false;
    };
    bool title = load("title", "Quicksand-Bold.ttf");
    bool text = load("text", "Lato-Regular.ttf");
    load("textBold", "Lato-Bold.ttf");   // regular stands in when it is missing
    fontsOk_ = title && text;
    if (!fontsOk_)
        logError("Fonts not found (Quicksand-Bold.ttf, Lato-Regular.ttf): text is not drawn. Install fonts-quicksand "
                 "and fonts-lato, or point WORDLUME_FONT_DIR at a folder that holds them");
    return fontsOk_;
}

TTF_Font* SdlCanvas::font(FontFace face, bool bold, int pixelSize) {
    if (!loadFonts()) return nullptr;
    std::string id = face == FontFace::Title ? "title" : (bold && fontFiles_.count("textBold") ? "textBold" : "text");
    pixelSize = std::clamp(pixelSize, 1, 1024);
    std::string key = id + "/" + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const FontFile& file = *fontFiles_.at(id);
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!f) {
        logError("Font " + file.path + " does not open: " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

void SdlCanvas::drawText(const std::string& utf8, const Quad& q, const TextStyle& style, float alpha) {
    if (utf8.empty() || alpha <= 0 || !loadFonts()) return;
    float sx = q.scaleX() * letterbox_.scale, sy = q.scaleY() * letterbox_.scale;
    float exact = style.size * sy;                 // the font's size on screen, in pixels
    if (exact < 2 || sx <= 0) return;
    int fontPx = sizeBucket(exact);
    float k = exact / fontPx;                      // how the rendered text is scaled to the screen
    int wrapPx = style.wrap ? std::max(1, int(q.w * sx / k)) : 0;   // 0: break at "\n" only

    std::string key = std::to_string(int(style.face)) + (style.bold ? "b" : "r") + std::to_string(fontPx) + "/" +
                      std::to_string(int(style.align)) + "/" + std::to_string(wrapPx) + "/" + utf8;
    auto* entry = texts_.find(key, frame_);
    if (!entry) {
        TTF_Font* f = font(style.face, style.bold, fontPx);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx));
        if (!s) return;   // nothing to draw (only spaces) or an invalid text
        SDL_Texture* t = textureFrom(renderer_, s);
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!t) return;
        entry = texts_.insert(key, t, w, h, frame_);
    }

    // Place the text's box inside the quad, in the quad's own space, then draw it centred there.
    float outW = entry->w * k, outH = entry->h * k;
    float lw = outW / sx, lh = outH / sy;
    float x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Right ? q.w - lw : (q.w - lw) / 2;
    float y = (q.h - lh) / 2;
    Quad box{q.transform * Affine::translate({x, y}), lw, lh};
    drawTexture(entry->texture, box, outW, outH, style.color, alpha, std::fabs(k - 1) < 0.01f);
}

Vec2 SdlCanvas::measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) {
    if (utf8.empty() || !loadFonts()) return {0, 0};
    int fontPx = std::max(1, int(std::lround(style.size)));
    int wrapPx = style.wrap && wrapWidth > 0 ? std::max(1, int(wrapWidth)) : 0;
    std::string key = std::to_string(int(style.face)) + (style.bold ? "b" : "r") + std::to_string(fontPx) + "/" +
                      std::to_string(wrapPx) + "/" + utf8;
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    TTF_Font* f = font(style.face, style.bold, fontPx);
    if (!f) return {0, 0};
    Vec2 size{0, 0};
    SDL_Surface* s = TTF_RenderUTF8_Solid_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}, Uint32(wrapPx));
    if (s) {
        size = {float(s->w), float(s->h)};
        SDL_FreeSurface(s);
    }
    // Drawn text is rendered at the screen's size; the design size follows the font's size.
    float factor = style.size / fontPx;
    size = {size.x * factor, size.y * factor};
    if (measured_.size() > 4096) measured_.clear();
    measured_[key] = size;
    return size;
}

} // namespace wl
