#pragma once
// How buttons answer the pointer: the button under the pointer rises, grows and brightens a
// little (hover, for a mouse); the button held down shrinks, sinks and darkens while the
// pointer stays on it (pressed; let go elsewhere, the tap is off and the button comes back).
// Both ease in and out on real time, so they work while the game's speed is 0, and only while
// they move: a pointer at rest costs no frame.
//
// The looks are drawn only. A button's size, place and hit box stay as they are, so a growing
// button never slides out from under the pointer, and a tween or clip on its scale is left
// alone. Every button takes part: those of layouts, of panels made in code, of dialogs, and the
// board's tiles.
#include <vector>

#include "Canvas.hpp"
#include "Node.hpp"

namespace wl {

class ButtonLooks {
public:
    // What is drawn for a node and everything below it: a transform in front of its own, a
    // shade that multiplies its colours (darker when below 1) and a light that brightens its
    // pictures and boxes (0: none; 0.1 adds a tenth of their own colour).
    struct Look {
        Affine transform;
        float shade = 1, light = 0;
        Color tone(Color c) const;        // a box's or a text's colour under this look
        bool plain() const;
    };

    // The button under the pointer (nullptr: none, or the pointer is away) and the one held
    // down (nullptr: none). A held button looks pressed only while it is also the one under
    // the pointer, and no other button shows hover meanwhile.
    void setTargets(Node* hovered, Node* held);
    Node* hovered() const { return hovered_.get(); }
    // The held button while the pointer is on it (it looks pressed); else nullptr.
    Node* pressed() const;

    // Eases every look toward its target by realDt seconds.
    void update(float realDt);
    // True while a look is on its way (the frame loop keeps running until it arrives).
    bool moving() const;
    void clear();

    // n's look as drawn, within the look of what holds it.
    static Look lookOf(Node* n, const Look& parent);
    // The transform drawn in front of n's own (its buttons' looks and those above it).
    static Affine drawnTransform(Node* n);

    // Timing and looks.
    static constexpr float kHoverSeconds = 0.12f;    // in, and out again
    static constexpr float kPressSeconds = 0.06f;    // a press shows at once
    static constexpr float kReleaseSeconds = 0.14f;
    static constexpr float kHoverGrowth = 0.04f;     // a hovered button grows by 4 % ...
    static constexpr float kHoverGrowthMax = 10;     // ... and at most this many design pixels
    static constexpr float kHoverRise = 3;           // design pixels up: also light buttons show it
    static constexpr float kHoverLight = 0.12f;      // up to this long side (design pixels);
    static constexpr float kFullLightSize = 140;     // longer ones brighten in proportion less,
    static constexpr float kLeastLight = 0.35f;      // down to this part of it
    static constexpr float kPressSink = 2;           // design pixels down, pushed in
    static constexpr float kPressShade = 0.9f;       // the colours of a pressed button

private:
    static float hoverTarget(const NodeRef& hovered, const NodeRef& held, Node* n);
    std::vector<NodeRef> lit_;   // buttons whose looks are not at rest
    NodeRef hovered_, held_;
};

} // namespace wl
