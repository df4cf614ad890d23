#include "platform/sdl/SdlCanvas.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Embedded.hpp"
#include "engine/Log.hpp"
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

TextureCache::Entry* TextureCache::insert(const std::string& key, SDL_Texture* texture, int w, int h, uint64_t frame,
                                          bool opaque) {
    auto it = map_.find(key);
    if (it != map_.end()) {
        bytes_ -= size_t(it->second.entry.w) * it->second.entry.h * 4;
        SDL_DestroyTexture(it->second.entry.texture);
        order_.erase(it->second.pos);
        map_.erase(it);
    }
    order_.push_front(key);
    Slot& slot = map_[key];
    slot.entry = Entry{texture, w, h, frame, opaque};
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

void TextureCache::dropUnusedBefore(uint64_t frame) {
    for (auto it = map_.begin(); it != map_.end();) {
        Entry& e = it->second.entry;
        if (e.lastFrame >= frame || e.pinned) {
            ++it;
            continue;
        }
        bytes_ -= size_t(e.w) * e.h * 4;
        SDL_DestroyTexture(e.texture);
        order_.erase(it->second.pos);
        it = map_.erase(it);
    }
}

void TextureCache::unpinAll() {
    for (auto& [key, slot] : map_) slot.entry.pinned = false;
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
    int rendered = 0;                    // textures made from it so far
    std::map<int, std::string> sizes;    // longer side -> texture key, rendered so far
    struct Seen {
        uint64_t first = 0, last = 0;
    };
    std::map<int, Seen> seen;            // sizes asked for lately, with the frames they were asked in
};

struct SdlCanvas::FontFile {
    std::string path;
    std::string owned;                   // read from a folder; kept while fonts from it are open
    std::string_view bytes;              // owned, or carried inside the game
};

namespace {

uint8_t alphaByte(float a) { return uint8_t(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f); }

bool fullyOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (!f->Amask) return true;
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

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

// Textures not drawn in this many drawn frames are dropped: the pictures of a solved level, a
// closed panel's art, texts no longer shown.
constexpr uint64_t kKeepFrames = 180;
constexpr double kRasterBudgetMs = 12;   // per frame, before falling back to another size
constexpr int kMaxTextureSide = 4096;
constexpr int kProgressivePixels = 256 * 256;   // pictures larger than this show half-sharp first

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
    provisional_ = false;
    if (frame_ > kKeepFrames && frame_ % 30 == 0) {
        pictures_.dropUnusedBefore(frame_ - kKeepFrames);
        texts_.dropUnusedBefore(frame_ - kKeepFrames);
        masks_.dropUnusedBefore(frame_ - kKeepFrames);
    }
    clips_.clear();
}

void SdlCanvas::flush() {
    settleClear(nullptr);
    SDL_RenderFlush(renderer_);
}

void SdlCanvas::clear(Color c) {
    // Cleared when the first thing is drawn, and not at all when that covers the whole canvas
    // (a screen's opaque background): a whole-screen fill is the costliest thing in software.
    pendingClear_ = true;
    clearColor_ = c;
    view_ = SDL_Rect{int(letterbox_.offsetX), int(letterbox_.offsetY), int(std::ceil(letterbox_.viewWidth())),
                     int(std::ceil(letterbox_.viewHeight()))};
    SDL_RenderSetClipRect(renderer_, &view_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::settleClear(const SDL_Rect* opaqueCover) {
    if (!pendingClear_) return;
    pendingClear_ = false;
    bool bars = view_.w < letterbox_.outputWidth || view_.h < letterbox_.outputHeight;
    bool covered = opaqueCover && opaqueCover->x <= view_.x && opaqueCover->y <= view_.y &&
                   opaqueCover->x + opaqueCover->w >= view_.x + view_.w &&
                   opaqueCover->y + opaqueCover->h >= view_.y + view_.h;
    if (covered && !bars) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Color first = bars ? barColor : clearColor_;
    SDL_SetRenderDrawColor(renderer_, first.r, first.g, first.b, 255);
    SDL_RenderClear(renderer_);
    if (bars && !covered) {
        SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, 255);
        SDL_RenderFillRect(renderer_, &view_);
    }
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? &view_ : &clips_.back());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::pushClip(const Quad& q) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (Vec2 c : {Vec2{0, 0}, Vec2{q.w, 0}, Vec2{0, q.h}, Vec2{q.w, q.h}}) {
        Vec2 o = letterbox_.toOutput(q.transform.apply(c));
        minX = std::min(minX, o.x), minY = std::min(minY, o.y);
        maxX = std::max(maxX, o.x), maxY = std::max(maxY, o.y);
    }
    SDL_Rect r{int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX) - std::floor(minX)),
               int(std::ceil(maxY) - std::floor(minY))};
    const SDL_Rect& outer = clips_.empty() ? view_ : clips_.back();
    SDL_Rect inner{};
    if (!SDL_IntersectRect(&r, &outer, &inner)) inner = SDL_Rect{outer.x, outer.y, 0, 0};
    clips_.push_back(inner);
    // An empty clip rectangle would mean "no clip" to SDL: keep one pixel off-screen instead.
    SDL_Rect applied = inner.w > 0 && inner.h > 0 ? inner : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &applied);
}

void SdlCanvas::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    SDL_RenderSetClipRect(renderer_, clips_.empty() ? &view_ : &clips_.back());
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

TextureCache::Entry* SdlCanvas::insertTexture(TextureCache& cache, const std::string& key, SDL_Surface* s) {
    SDL_Texture* t = textureFrom(renderer_, s);
    TextureCache::Entry* e = t ? cache.insert(key, t, s->w, s->h, frame_, fullyOpaque(s)) : nullptr;
    SDL_FreeSurface(s);
    return e;
}

TextureCache::Entry* SdlCanvas::pictureTexture(const std::string& name, float pixelW, float pixelH, bool allowStall) {
    Picture* info = pictureInfo(name);
    if (!info->found) return nullptr;
    const PictureSource& src = info->source;

    if (src.format == PictureSource::Format::Png) {
        if (auto* e = pictures_.find(src.key, frame_)) return e;
        SDL_Surface* s = decodeImage(src.bytes);
        return s ? insertTexture(pictures_, src.key, s) : nullptr;
    }

    // SVG: rendered so that it covers the box, at the exact size once that size holds for a few
    // frames (or the first time the picture is seen); while it keeps changing (a tween, a window
    // being resized) at sizes rounded up to buckets, so not every frame renders it again.
    pixelW = std::clamp(pixelW, 1.0f, float(kMaxTextureSide));
    pixelH = std::clamp(pixelH, 1.0f, float(kMaxTextureSide));
    Vec2 intrinsic = info->intrinsic.value_or(Vec2{pixelW, pixelH});
    float cover = std::max(pixelW / intrinsic.x, pixelH / intrinsic.y);
    float longSide = std::max(intrinsic.x, intrinsic.y);
    int exactW = std::clamp(int(std::lround(pixelW)), 1, kMaxTextureSide);
    int exactH = std::clamp(int(std::lround(pixelH)), 1, kMaxTextureSide);
    auto keyFor = [&](int size) { return src.key + "@" + std::to_string(size); };
    std::string exactKey = src.key + "@" + std::to_string(exactW) + "x" + std::to_string(exactH);
    if (auto* e = pictures_.find(exactKey, frame_)) return e;

    auto& seen = info->seen[(exactW << 16) | exactH];
    if (seen.last + 1 < frame_) seen.first = frame_;
    seen.last = frame_;
    if (info->seen.size() > 8)
        std::erase_if(info->seen, [&](const auto& kv) { return kv.second.last + 2 < frame_; });
    bool firstSight = info->rendered == 0;
    // (Unless a later start finds it rendered in the cache folder.)
    bool large = exactW * exactH > kProgressivePixels && !(firstSight && hasCachedRaster(src.bytes, exactW, exactH));
    bool exact = allowStall || !interactive_ || frame_ - seen.first >= 2 || (firstSight && !large);

    int bucket = 0;
    if (!exact) {
        provisional_ = true;
        // The size keeps changing (a tween, a window being resized): any size rendered already
        // within a factor of two will do until it holds still; over this frame's rendering
        // budget, any size at all.
        bucket = std::min(sizeBucket(longSide * cover), kMaxTextureSide);
        bool overBudget = rasterMsThisFrame_ > kRasterBudgetMs;
        auto near = info->sizes.lower_bound(bucket);
        std::vector<std::map<int, std::string>::iterator> tries;
        if (near != info->sizes.end()) tries.push_back(near);
        if (near != info->sizes.begin()) tries.push_back(std::prev(near));
        for (auto it : tries) {
            bool closeEnough = it->first * 2 >= bucket && it->first <= bucket * 2;
            if (closeEnough || overBudget) {
                if (auto* e = pictures_.find(it->second, frame_)) return e;
                info->sizes.erase(it);   // dropped from the cache since
                break;
            }
        }
        // A large picture seen for the first time shows at half resolution first, so that it
        // does not hold up the frame; the sharp one follows a few frames later.
        if (firstSight) bucket = std::max(1, sizeBucket(longSide * cover / 2));
    }

    auto started = std::chrono::steady_clock::now();
    SDL_Surface* surface = nullptr;
    if (exact) {
        surface = rasterizeSvg(src.bytes, exactW, exactH);
        if (surface && (std::abs(surface->w - exactW) > 1 || std::abs(surface->h - exactH) > 1)) {
            // The box has other proportions than the picture: stretch it once, here, so that
            // every frame copies it 1:1.
            SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, exactW, exactH, 32, surface->format->format);
            if (fitted && SDL_SoftStretchLinear(surface, nullptr, fitted, nullptr) == 0) {
                SDL_FreeSurface(surface);
                surface = fitted;
            } else if (fitted) {
                SDL_FreeSurface(fitted);
            }
        }
    } else {
        float s = bucket / longSide;
        surface = rasterizeSvg(src.bytes, std::max(1, int(std::lround(intrinsic.x * s))),
                               std::max(1, int(std::lround(intrinsic.y * s))));
    }
    if (!surface) {
        if (warnedMissing_.insert(name).second)
            logWarning("Picture " + name + " (" + src.key + ") does not render: " + SDL_GetError());
        return nullptr;
    }
    auto* entry = insertTexture(pictures_, exact ? exactKey : keyFor(bucket), surface);
    rasterMsThisFrame_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    ++rasterized_;
    if (entry) {
        ++info->rendered;
        info->sizes[exact ? int(std::lround(longSide * cover)) : bucket] = exact ? exactKey : keyFor(bucket);
    }
    return entry;
}

void SdlCanvas::drawTexture(const TextureCache::Entry& t, const Quad& q, float outW, float outH, Color tint,
                            float alpha, bool add) {
    Vec2 c = letterbox_.toOutput(q.center());
    const Affine& m = q.transform;
    bool mirrored = m.a * m.d - m.b * m.c < 0;
    double angle = q.angleDegrees();
    uint8_t a = alphaByte(alpha * tint.a / 255.0f);
    SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t.texture, a);
    const bool cover = t.opaque && a == 255 && !add;
    SDL_SetTextureBlendMode(t.texture, add ? SDL_BLENDMODE_ADD : cover ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (std::fabs(angle) < 0.01 && !mirrored) {
        if (std::fabs(t.w - outW) < 1.5f && std::fabs(t.h - outH) < 1.5f) {
            // Already the size shown: a plain copy on whole pixels, as sharp as it was rendered.
            SDL_Rect dst{int(std::lround(c.x - outW / 2)), int(std::lround(c.y - outH / 2)), t.w, t.h};
            settleClear(cover ? &dst : nullptr);
            SDL_RenderCopy(renderer_, t.texture, nullptr, &dst);
            return;
        }
        SDL_FRect dst{c.x - outW / 2, c.y - outH / 2, outW, outH};
        settleClear(nullptr);
        SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
    } else {
        // A negative determinant is a mirror: flipping vertically and rotating by the
        // transform's angle gives the same picture.
        SDL_FRect dst{c.x - outW / 2, c.y - outH / 2, outW, outH};
        settleClear(nullptr);
        SDL_RenderCopyExF(renderer_, t.texture, nullptr, &dst, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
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
    entry->pinned = false;
    if (outW < 0.5f || outH < 0.5f || alpha <= 0) return true;
    drawTexture(*entry, q, outW, outH, tint, alpha);
    return true;
}

void SdlCanvas::lightenPicture(const std::string& name, const Quad& q, float amount, float alpha) {
    float outW = q.w * q.scaleX() * letterbox_.scale;
    float outH = q.h * q.scaleY() * letterbox_.scale;
    if (outW < 0.5f || outH < 0.5f || alpha <= 0 || amount <= 0) return;
    // The texture drawPicture has just used: the same size, so nothing is rendered again.
    auto* entry = pictureTexture(name, outW, outH, false);
    if (!entry) return;
    auto k = uint8_t(std::clamp(std::lround(amount * 255.0f), 0L, 255L));
    drawTexture(*entry, q, outW, outH, Color{k, k, k, 255}, alpha, true);
}

void SdlCanvas::preloadPicture(const std::string& name, Vec2 size) {
    // A new batch (the level after the next one) lets the previous one go.
    if (preloadFrame_ != frame_) pictures_.unpinAll();
    preloadFrame_ = frame_;
    if (auto* e = pictureTexture(name, size.x * letterbox_.scale, size.y * letterbox_.scale, true)) e->pinned = true;
}

void SdlCanvas::drawPlaceholder(const Quad& q) {
    SDL_FPoint p[5];
    Vec2 corners[4] = {{0, 0}, {q.w, 0}, {q.w, q.h}, {0, q.h}};
    for (int i = 0; i < 4; ++i) {
        Vec2 o = letterbox_.toOutput(q.transform.apply(corners[i]));
        p[i] = {o.x, o.y};
    }
    p[4] = p[0];
    settleClear(nullptr);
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

// A rounded box of w x h pixels and corner radius r in colour c, its edge's coverage in alpha,
// with a one-pixel clear border so that turned copies keep soft edges.
SDL_Surface* roundedMask(int w, int h, float r, Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w + 2, h + 2, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    float hx = w / 2.0f, hy = h / 2.0f;
    Uint32 rgb = (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
    for (int y = 0; y < h + 2; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w + 2; ++x) {
            // Signed distance from the pixel's centre to the box's edge.
            float px = std::fabs(x - 1 + 0.5f - hx) - (hx - r), py = std::fabs(y - 1 + 0.5f - hy) - (hy - r);
            float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
            float d = outside + std::min(std::max(px, py), 0.0f) - r;
            auto a = Uint32(std::clamp(0.5f - d, 0.0f, 1.0f) * c.a + 0.5f);
            row[x] = (a << 24) | rgb;
        }
    }
    return s;
}

constexpr int kBakedBoxPixels = 96 * 1024;   // boxes up to this size are drawn from one texture

} // namespace

TextureCache::Entry* SdlCanvas::maskTexture(int w, int h, int r, Color c) {
    char key[64];
    std::snprintf(key, sizeof key, "%dx%dr%d#%02x%02x%02x%02x", w, h, r, c.r, c.g, c.b, c.a);
    if (auto* e = masks_.find(key, frame_)) return e;
    SDL_Surface* s = roundedMask(w, h, float(r), c);
    return s ? insertTexture(masks_, key, s) : nullptr;
}

void SdlCanvas::fillRoundedRect(const Quad& q, Color c, float radius, float alpha) {
    uint8_t a = alphaByte(alpha * c.a / 255.0f);
    if (a == 0 || q.w <= 0 || q.h <= 0) return;
    float outW = q.w * q.scaleX() * letterbox_.scale, outH = q.h * q.scaleY() * letterbox_.scale;
    float rOut = std::clamp(radius, 0.0f, std::min(q.w, q.h) / 2) * std::min(q.scaleX(), q.scaleY()) * letterbox_.scale;
    const Affine& m = q.transform;
    bool upright = std::fabs(q.angleDegrees()) < 0.01 && m.a * m.d - m.b * m.c > 0;
    // The colour is baked into the textures, so they are copied without colour modulation
    // (the fast path of software rendering); the node's fading is the only modulation left.
    const Color white{255, 255, 255, 255};

    if (!upright) {
        // Turned boxes: one texture of the whole box, drawn turned.
        int w = std::max(1, int(std::lround(outW))), h = std::max(1, int(std::lround(outH)));
        int r = std::min(int(std::lround(rOut)), std::min(w, h) / 2);
        TextureCache::Entry* t = maskTexture(w, h, r, c);
        if (!t) return;
        drawTexture(*t, q, float(t->w), float(t->h), white, alpha);
        return;
    }

    // Upright boxes sit on whole pixels.
    Vec2 c0 = letterbox_.toOutput(q.center());
    int x0 = int(std::lround(c0.x - outW / 2)), y0 = int(std::lround(c0.y - outH / 2));
    int x1 = int(std::lround(c0.x + outW / 2)), y1 = int(std::lround(c0.y + outH / 2));
    int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    int r = std::min(int(std::lround(rOut)), std::min(w, h) / 2);
    bool opaque = a == 255;
    if (r <= 0 && opaque) {
        SDL_Rect box{x0, y0, w, h};
        settleClear(&box);   // first: it sets its own draw colour
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(renderer_, &box);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    settleClear(nullptr);
    auto copy = [&](TextureCache::Entry* t, const SDL_Rect* src, const SDL_Rect& dst) {
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(t->texture, alphaByte(alpha));
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, t->texture, src, &dst);
    };
    if (w * h <= kBakedBoxPixels) {
        if (auto* t = maskTexture(w, h, r, c)) copy(t, nullptr, SDL_Rect{x0 - 1, y0 - 1, w + 2, h + 2});
        return;
    }
    // Large boxes: a quarter of a circle in each corner and plain rectangles between them, so
    // that no pixel is covered twice.
    if (r > 0) {
        TextureCache::Entry* circle = maskTexture(2 * r, 2 * r, r, c);
        if (!circle) return;
        const SDL_Rect corners[4][2] = {
            {{1, 1, r, r}, {x0, y0, r, r}},
            {{1 + r, 1, r, r}, {x1 - r, y0, r, r}},
            {{1, 1 + r, r, r}, {x0, y1 - r, r, r}},
            {{1 + r, 1 + r, r, r}, {x1 - r, y1 - r, r, r}},
        };
        for (auto& [src, dst] : corners) copy(circle, &src, dst);
    }
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, a);
    SDL_Rect bands[3] = {{x0 + r, y0, w - 2 * r, r}, {x0, y0 + r, w, h - 2 * r}, {x0 + r, y1 - r, w - 2 * r, r}};
    for (auto& band : bands)
        if (band.w > 0 && band.h > 0) SDL_RenderFillRect(renderer_, &band);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// ---- text

bool SdlCanvas::fontsAvailable() { return loadFonts(); }

bool SdlCanvas::loadFonts() {
    if (fontsTried_) return fontsOk_;
    fontsTried_ = true;
    const std::vector<std::string>& folders = fontFolders_;
    auto load = [&](const std::string& id, const std::string& file) {
        if (folders.empty()) {
            auto bytes = embedded::file("fonts/" + file);
            if (!bytes) return false;
            auto f = std::make_unique<FontFile>();
            f->path = "fonts/" + file;
            f->bytes = *bytes;
            fontFiles_[id] = std::move(f);
            return true;
        }
        for (const auto& folder : folders) {
            std::string path = folder + "/" + file;
            if (auto bytes = readFile(path)) {
                auto f = std::make_unique<FontFile>();
                f->path = path;
                f->owned = std::move(*bytes);
                f->bytes = f->owned;
                fontFiles_[id] = std::move(f);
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
        logError("Fonts not found (Quicksand-Bold.ttf, Lato-Regular.ttf): text is not drawn");
    return fontsOk_;
}

TTF_Font* SdlCanvas::font(FontFace face, bool bold, int pixelSize) {
    if (!loadFonts()) return nullptr;
    std::string id = face == FontFace::Title ? "title" : (bold && fontFiles_.count("textBold") ? "textBold" : "text");
    pixelSize = std::clamp(pixelSize, 1, 1024);
    std::string key = id + "/" + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= 48) {
        // Sizes come and go with scale animations; rendered text stays cached on its own.
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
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
    // Opened at the whole pixel size nearest the screen's, so glyphs are hinted for it.
    int fontPx = std::clamp(int(std::lround(exact)), 1, 1024);
    float k = exact / fontPx;                      // how the rendered text is scaled to the screen
    int wrapPx = style.wrap ? std::max(1, int(q.w * sx / k)) : 0;   // 0: break at "\n" only

    // The colour is rendered in (few colours are used), so the text is copied unmodulated.
    char head[64];
    std::snprintf(head, sizeof head, "%d%c%d/%d/%d#%02x%02x%02x/", int(style.face), style.bold ? 'b' : 'r', fontPx,
                  int(style.align), wrapPx, style.color.r, style.color.g, style.color.b);
    std::string key = head + utf8;
    auto* entry = texts_.find(key, frame_);
    if (!entry) {
        TTF_Font* f = font(style.face, style.bold, fontPx);
        if (!f) return;
        TTF_SetFontWrappedAlign(f, style.align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_CENTER);
        SDL_Color fg{style.color.r, style.color.g, style.color.b, 255};
        int lineW = 0;
        bool oneLine = utf8.find('\n') == std::string::npos && TTF_SizeUTF8(f, utf8.c_str(), &lineW, nullptr) == 0 &&
                       (wrapPx == 0 || lineW <= wrapPx);
        // A line that fits is rendered as wide as it is; wrapped text is as wide as its box.
        SDL_Surface* s = oneLine ? TTF_RenderUTF8_Blended(f, utf8.c_str(), fg)
                                 : TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), fg, Uint32(wrapPx));
        if (!s) return;   // nothing to draw (only spaces) or an invalid text
        entry = insertTexture(texts_, key, s);
        if (!entry) return;
    }

    // Place the text's box inside the quad, in the quad's own space, then draw it centred there.
    float outW = entry->w * k, outH = entry->h * k;
    float lw = outW / sx, lh = outH / sy;
    float x = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Right ? q.w - lw : (q.w - lw) / 2;
    float y = (q.h - lh) / 2;
    Quad box{q.transform * Affine::translate({x, y}), lw, lh};
    drawTexture(*entry, box, outW, outH, Color{255, 255, 255, style.color.a}, alpha);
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
