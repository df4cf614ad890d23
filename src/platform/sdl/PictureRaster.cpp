#include "platform/sdl/PictureRaster.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace wl {

namespace {

// The value of attribute `name` inside one tag's text, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        bool boundary = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' ||
                                    tag[pos - 1] == '\r');
        size_t p = pos + name.size();
        while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
        if (boundary && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && (tag[p] == ' ' || tag[p] == '\t' || tag[p] == '\n' || tag[p] == '\r')) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                char q = tag[p];
                size_t end = tag.find(q, p + 1);
                if (end == std::string_view::npos) return {};
                return tag.substr(p + 1, end - p - 1);
            }
            return {};
        }
        pos = p;
    }
    return {};
}

// A length in pixels ("48", "48px", "48.5"); nullopt for other units or junk.
std::optional<float> pixelLength(std::string_view v) {
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    if (end == s.c_str() || !(f > 0)) return std::nullopt;
    std::string unit(end);
    if (!unit.empty() && unit != "px") return std::nullopt;
    return f;
}

} // namespace

std::optional<Vec2> svgIntrinsicSize(std::string_view svg) {
    size_t start = 0;
    while ((start = svg.find("<svg", start)) != std::string_view::npos) {
        char next = start + 4 < svg.size() ? svg[start + 4] : '\0';
        if (next == ' ' || next == '\n' || next == '\t' || next == '\r' || next == '>') break;
        start += 4;
    }
    if (start == std::string_view::npos) return std::nullopt;
    size_t end = svg.find('>', start);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view tag = svg.substr(start, end - start);

    auto w = pixelLength(attribute(tag, "width"));
    auto h = pixelLength(attribute(tag, "height"));
    if (w && h) return Vec2{*w, *h};
    std::string box(attribute(tag, "viewBox"));
    if (!box.empty()) {
        for (char& c : box)
            if (c == ',') c = ' ';
        const char* p = box.c_str();
        char* e = nullptr;
        float v[4];
        for (float& x : v) {
            x = std::strtof(p, &e);
            if (e == p) return std::nullopt;
            p = e;
        }
        if (v[2] > 0 && v[3] > 0) return Vec2{v[2], v[3]};
    }
    return std::nullopt;
}

namespace {

std::string gRasterCacheFolder;
// Only pictures this large are worth a file: small ones render faster than they load.
constexpr int64_t kCachedPixels = 256 * 256;
constexpr size_t kMaxCachedFiles = 256;

uint64_t fnv1a(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

struct RasterHeader {
    char magic[4] = {'W', 'L', 'R', '1'};
    uint32_t format = 0, w = 0, h = 0;
};

std::string cacheFile(std::string_view svg, int w, int h) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raw", (unsigned long long)fnv1a(svg), w, h);
    return gRasterCacheFolder + "/" + name;
}

SDL_Surface* loadCached(const std::string& path, int w, int h) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    RasterHeader hd;
    RasterHeader want;
    if (!in.read(reinterpret_cast<char*>(&hd), sizeof hd) || std::memcmp(hd.magic, want.magic, 4) != 0 ||
        hd.w != uint32_t(w) || hd.h != uint32_t(h) || SDL_BYTESPERPIXEL(hd.format) != 4)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, hd.format);
    if (!s) return nullptr;
    for (int y = 0; y < h; ++y)
        if (!in.read(static_cast<char*>(s->pixels) + size_t(y) * s->pitch, std::streamsize(w) * 4)) {
            SDL_FreeSurface(s);   // a short or damaged file: render again
            return nullptr;
        }
    return s;
}

void storeCached(const std::string& path, SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return;
    std::error_code ec;
    std::filesystem::create_directories(gRasterCacheFolder, ec);
    if (ec) return;
    // A folder that keeps growing (art changed many times) starts afresh.
    size_t files = 0;
    for (auto it = std::filesystem::directory_iterator(gRasterCacheFolder, ec); !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++files;
    if (files > kMaxCachedFiles)
        for (auto& e : std::filesystem::directory_iterator(gRasterCacheFolder, ec)) std::filesystem::remove(e.path(), ec);
    // Written aside and renamed, so a reader never sees half a file.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        RasterHeader hd;
        hd.format = s->format->format;
        hd.w = uint32_t(s->w);
        hd.h = uint32_t(s->h);
        out.write(reinterpret_cast<const char*>(&hd), sizeof hd);
        for (int y = 0; y < s->h; ++y)
            out.write(static_cast<const char*>(s->pixels) + size_t(y) * s->pitch, std::streamsize(s->w) * 4);
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) std::filesystem::remove(tmp, ec);
}

} // namespace

void setRasterCacheFolder(const std::string& folder) { gRasterCacheFolder = folder; }

namespace {
// The size an SVG is rendered at to cover needW x needH.
void coveringSize(std::string_view svg, int needW, int needH, int& w, int& h) {
    w = needW, h = needH;
    if (auto size = svgIntrinsicSize(svg)) {
        // SDL_image fits the picture inside the box it is given; ask for the box that the
        // covering scale gives, so that neither side ends up smaller than needed.
        float s = std::max(needW / size->x, needH / size->y);
        w = std::max(1, int(std::ceil(size->x * s - 0.01f)));
        h = std::max(1, int(std::ceil(size->y * s - 0.01f)));
    }
}
} // namespace

bool hasCachedRaster(std::string_view svg, int needW, int needH) {
    needW = std::max(needW, 1);
    needH = std::max(needH, 1);
    int w = 0, h = 0;
    coveringSize(svg, needW, needH, w, h);
    if (gRasterCacheFolder.empty() || int64_t(w) * h < kCachedPixels) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(cacheFile(svg, w, h), ec);
}

SDL_Surface* rasterizeSvg(std::string_view svg, int needW, int needH) {
    needW = std::max(needW, 1);
    needH = std::max(needH, 1);
    // Not an SVG at all: SDL_image is not asked (it leaks what it parsed when that has no size).
    if (svg.find("<svg") == std::string_view::npos) return nullptr;
    int w = 0, h = 0;
    coveringSize(svg, needW, needH, w, h);
    bool cached = !gRasterCacheFolder.empty() && int64_t(w) * h >= kCachedPixels;
    std::string path = cached ? cacheFile(svg, w, h) : std::string();
    if (cached)
        if (SDL_Surface* s = loadCached(path, w, h)) return s;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (cached && surface) storeCached(path, surface);
    return surface;
}

SDL_Surface* decodeImage(std::string_view bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    return IMG_Load_RW(rw, 1);
}

int sizeBucket(float pixels) {
    if (!(pixels > 0)) return 1;
    if (pixels <= 32) return std::max(1, int(std::ceil(pixels)));
    int step = int(std::ceil(8 * std::log2(pixels / 32) - 1e-4));
    return int(std::ceil(32 * std::exp2(step / 8.0) - 1e-3));
}

} // namespace wl
