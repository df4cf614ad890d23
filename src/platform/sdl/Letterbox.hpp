#pragma once
// How the 720 x 1280 design canvas sits in the output: scaled uniformly to fit, centred, with
// bars on the two sides that are left over. Output coordinates are renderer pixels (on a
// high-DPI screen there are more pixels than window points).
#include <algorithm>
#include <cmath>

#include "engine/Geometry.hpp"

namespace wl {

struct Letterbox {
    float designWidth = 720, designHeight = 1280;
    int outputWidth = 720, outputHeight = 1280;
    float scale = 1;             // output pixels per design pixel
    float offsetX = 0, offsetY = 0;

    static Letterbox fit(int outW, int outH, float designW = 720, float designH = 1280) {
        Letterbox l;
        l.designWidth = designW;
        l.designHeight = designH;
        l.outputWidth = std::max(outW, 1);
        l.outputHeight = std::max(outH, 1);
        l.scale = std::min(l.outputWidth / designW, l.outputHeight / designH);
        // Whole-pixel offsets keep unscaled pictures and text on the pixel grid.
        l.offsetX = std::floor((l.outputWidth - designW * l.scale) / 2);
        l.offsetY = std::floor((l.outputHeight - designH * l.scale) / 2);
        return l;
    }

    Vec2 toOutput(Vec2 design) const { return {offsetX + design.x * scale, offsetY + design.y * scale}; }
    Vec2 toDesign(Vec2 output) const { return {(output.x - offsetX) / scale, (output.y - offsetY) / scale}; }
    // A window point (mouse coordinates) to the design canvas: on a high-density screen a
    // window of winW x winH points has more output pixels than points.
    Vec2 windowPointToDesign(Vec2 point, int winW, int winH) const {
        float px = winW > 0 ? float(outputWidth) / winW : 1, py = winH > 0 ? float(outputHeight) / winH : 1;
        return toDesign({point.x * px, point.y * py});
    }
    // The design canvas's rectangle in output pixels.
    float viewWidth() const { return designWidth * scale; }
    float viewHeight() const { return designHeight * scale; }
};

} // namespace wl
