#include "platform/sdl/PictureRaster.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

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

SDL_Surface* rasterizeSvg(std::string_view svg, int needW, int needH) {
    needW = std::max(needW, 1);
    needH = std::max(needH, 1);
    // Not an SVG at all: SDL_image is not asked (it leaks what it parsed when that has no size).
    if (svg.find("<svg") == std::string_view::npos) return nullptr;
    int w = needW, h = needH;
    if (auto size = svgIntrinsicSize(svg)) {
        // SDL_image fits the picture inside the box it is given; ask for the box that the
        // covering scale gives, so that neither side ends up smaller than needed.
        float s = std::max(needW / size->x, needH / size->y);
        w = std::max(1, int(std::ceil(size->x * s - 0.01f)));
        h = std::max(1, int(std::ceil(size->y * s - 0.01f)));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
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
