#pragma once
#include <string>

#include "Geometry.hpp"

namespace wl {

enum class FontFace { Title, Text };   // Quicksand for titles and tiles, Lato for text
enum class TextAlign { Left, Center, Right };

struct TextStyle {
    FontFace face = FontFace::Text;
    float size = 32;            // design pixels
    Color color{40, 40, 60, 255};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    bool wrap = true;           // wrap at the box width; "\n" always breaks
};

// What a front end draws with. Coordinates are design-canvas pixels (720 x 1280, y down);
// the front end scales them to the window. Alpha is 0..1 and multiplies the colour's own.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void clear(Color c) = 0;
    // A picture resource by name, stretched to the quad. False when the picture is missing
    // (the canvas then draws a visible placeholder).
    virtual bool drawPicture(const std::string& name, const Quad& q, Color tint, float alpha) = 0;
    // Brightens a picture just drawn at the same quad: adds `amount` (0..1) of its own colour
    // where it covers (a button under the pointer). A canvas that cannot leaves it as it is.
    virtual void lightenPicture(const std::string& /*name*/, const Quad& /*q*/, float /*amount*/, float /*alpha*/) {}
    virtual void fillRoundedRect(const Quad& q, Color c, float radius, float alpha) = 0;
    // A rounded frame along the inside of the quad's box, `thickness` wide (the keyboard focus
    // ring). Drawn from fillRoundedRect pieces unless the canvas has a faster way; an opaque
    // colour draws evenly, a translucent one darkens where the pieces of the corners overlap.
    virtual void strokeRoundedRect(const Quad& q, Color c, float radius, float thickness, float alpha);
    // Text laid out inside the quad's box, vertically centred.
    virtual void drawText(const std::string& utf8, const Quad& q, const TextStyle& style, float alpha) = 0;
    virtual Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth) = 0;
    virtual bool hasPicture(const std::string& name) = 0;
    // Drawing is limited to the quad's box (on screen, its bounding rectangle) until the matching
    // popClip; clips nest.
    virtual void pushClip(const Quad& /*q*/) {}
    virtual void popClip() {}
    // Optional: render pictures ahead of need so the first draw does not stall.
    virtual void preloadPicture(const std::string& /*name*/, Vec2 /*size*/) {}
};

} // namespace wl
