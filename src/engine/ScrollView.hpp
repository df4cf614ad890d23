#pragma once
// A scrolling area: the node it sits on is the window (it clips what lies outside it), and one
// child, the content, slides inside it. Dragging moves the content with the pointer and lets it
// glide on after release; the mouse wheel and keyboard focus (a focused button is brought into
// view) move it smoothly. Runs on real time, so lists scroll while the game's speed is 0.
//
// Layout: {"class": "ScrollView", "params": {"content": "rows", "axis": "vertical"}}; the
// content's size along the axis is how far there is to scroll (whoever fills it sets it).
// A node may carry one in code too (node->addBehaviour<ScrollView>()).
#include <string>

#include "engine/Behaviour.hpp"

namespace wl {

class ScrollView : public Behaviour {
public:
    ScrollView();
    std::string className() const override { return "ScrollView"; }
    void start() override;
    void update(float dt) override;

    bool takesDrag() const override { return true; }
    void onDragBegin(Vec2 at) override;
    void onDrag(Vec2 at, Vec2 delta) override;
    void onDragEnd(Vec2 at) override;
    bool onWheel(Vec2 at, float notches) override;

    Node* content();
    bool vertical() const { return vertical_; }
    // How far the content has moved from its rest, in design pixels (0 = start of the list).
    float offset() const { return offset_; }
    float maxOffset();
    void scrollTo(float offset, bool smoothly = true);
    void scrollBy(float distance) { scrollTo((hasTarget_ ? target_ : offset_) + distance); }
    // Scrolls the least distance that shows the whole of n (a node inside the content).
    void reveal(Node* n);
    bool moving() const;
    bool animating() const override { return moving(); }

    static constexpr float kWheelStep = 90;         // design pixels per wheel notch
    static constexpr float kGlideFriction = 4.0f;   // share of speed lost per second, as a rate
    static constexpr float kEase = 14.0f;           // how fast a wheel or reveal target is reached

private:
    void apply();
    float along(Vec2 v) const { return vertical_ ? v.y : v.x; }
    NodeRef content_;
    Vec2 rest_{};
    bool vertical_ = true, dragging_ = false, hasTarget_ = false, restTaken_ = false;
    float offset_ = 0, target_ = 0, velocity_ = 0;
    float dragSpeed_ = 0, movedThisFrame_ = 0;
};

} // namespace wl
