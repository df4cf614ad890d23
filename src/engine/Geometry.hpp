#pragma once
#include <cmath>
#include <cstdint>

namespace wl {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
};

// 2D affine transform: (x, y) -> (a*x + c*y + tx, b*x + d*y + ty)
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine rotate(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    }
};

// A rectangle of size w x h placed in the screen by a transform (its local origin is the top-left
// corner). Canvases draw it as an axis-aligned box of the scaled size rotated about its centre.
struct Quad {
    Affine transform;
    float w = 0, h = 0;
    Vec2 center() const { return transform.apply({w / 2, h / 2}); }
    float scaleX() const { return std::sqrt(transform.a * transform.a + transform.b * transform.b); }
    float scaleY() const { return std::sqrt(transform.c * transform.c + transform.d * transform.d); }
    float angleDegrees() const { return std::atan2(transform.b, transform.a) * 180.0f / 3.14159265358979f; }
};

} // namespace wl
