#pragma once
// Turning picture bytes into SDL surfaces: SVG rendered at a chosen size, PNG decoded as is.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Geometry.hpp"

struct SDL_Surface;

namespace wl {

// The size an SVG declares on its root element (width/height, else the viewBox), in its own
// units; nullopt when it declares neither.
std::optional<Vec2> svgIntrinsicSize(std::string_view svg);

// Renders an SVG so that it covers at least needW x needH pixels while keeping its proportions
// (one side matches, the other may be larger). nullptr when the bytes do not parse.
SDL_Surface* rasterizeSvg(std::string_view svg, int needW, int needH);

// Large rendered pictures (backgrounds, panels) are kept in this folder, keyed by their bytes
// and size, so later starts load them instead of rendering them again. "" turns it off.
void setRasterCacheFolder(const std::string& folder);

// True when rasterizeSvg(svg, needW, needH) would load the picture from that folder.
bool hasCachedRaster(std::string_view svg, int needW, int needH);

// Decodes PNG (or any format SDL_image reads) bytes; nullptr when they do not decode.
SDL_Surface* decodeImage(std::string_view bytes);

// Size buckets for rendered pictures and text: exact below 32 pixels, then steps of about
// 9 % (eight per doubling), so small changes of size reuse what was rendered.
int sizeBucket(float pixels);

} // namespace wl
