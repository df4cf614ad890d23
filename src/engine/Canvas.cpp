#include "engine/Canvas.hpp"

#include <algorithm>
#include <cmath>

namespace wl {

void Canvas::strokeRoundedRect(const Quad& q, Color c, float radius, float thickness, float alpha) {
    float w = q.w, h = q.h;
    float t = std::min({thickness, w / 2, h / 2});
    if (t <= 0) return;
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    auto piece = [&](float x, float y, float pw, float ph, float pr) {
        if (pw <= 0 || ph <= 0) return;
        fillRoundedRect(Quad{q.transform * Affine::translate({x, y}), pw, ph}, c, pr, alpha);
    };
    float corner = std::max(r, t);   // the straight sides start where the corners end
    piece(corner, 0, w - 2 * corner, t, 0);
    piece(corner, h - t, w - 2 * corner, t, 0);
    piece(0, corner, t, h - 2 * corner, 0);
    piece(w - t, corner, t, h - 2 * corner, 0);
    if (r <= t) {
        for (Vec2 o : {Vec2{0, 0}, Vec2{w - corner, 0}, Vec2{0, h - corner}, Vec2{w - corner, h - corner}})
            piece(o.x, o.y, corner, corner, r);
        return;
    }
    // Each corner: round dots of the frame's width along a quarter circle through its middle.
    float mid = r - t / 2;
    int steps = std::max(4, int(std::ceil(mid * 1.5707964f / std::max(0.5f, t * 0.2f))));
    const Vec2 centres[4] = {{r, r}, {w - r, r}, {w - r, h - r}, {r, h - r}};
    const float starts[4] = {3.1415927f, 4.712389f, 0.0f, 1.5707964f};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= steps; ++i) {
            float a = starts[k] + 1.5707964f * float(i) / float(steps);
            Vec2 p{centres[k].x + mid * std::cos(a), centres[k].y + mid * std::sin(a)};
            piece(p.x - t / 2, p.y - t / 2, t, t, t / 2);
        }
}

} // namespace wl
