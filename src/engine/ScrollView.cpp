/*
 * Slides a content node inside a window node by keeping one number, offset_, and placing the
 * content at its rest position minus that offset. Three things drive the offset: a drag sets it
 * directly, an eased target pulls it, and a glide velocity carries it on after release. update()
 * serves them in that order, one per frame, and starting a drag drops the other two. Code that
 * changes offset_ must call apply() for the content to move.
 */
#include "engine/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"

namespace wl {

ScrollView::ScrollView() {
    setRealTime(true);
    declareParam("content", ParamKind::NodeName, false);
    declareParam("axis", ParamKind::Text, false);
    defineOperation("scrollToStart", [this] { scrollTo(0); });
}

Node* ScrollView::content() {
    // Looked up only while content_ is empty: by name among the children, then through find(),
    // then the first child as a last resort, also when a given name matches nothing.
    if (!content_ && node()) {
        std::string name = param<std::string>("content", "");
        Node* c = name.empty() ? nullptr : node()->findChild(name);
        if (!c && !name.empty()) c = node()->find(name);
        if (!c && !node()->children().empty()) c = node()->children().front().get();
        content_ = NodeRef(c);
        restTaken_ = false;
    }
    Node* c = content_.get();
    if (c && !restTaken_) {
        // Taken once per content, before apply() first moves it. Reading it again after a scroll
        // would count the offset twice.
        rest_ = c->position();
        restTaken_ = true;
    }
    return c;
}

void ScrollView::start() {
    vertical_ = param<std::string>("axis", "vertical") != "horizontal";
    if (node()) {
        node()->setClipsChildren(true);
        node()->setBlocksTaps(true);   // the gaps between rows take drags too
    }
    content();
}

float ScrollView::maxOffset() {
    Node* c = content();
    if (!c || !node()) return 0;
    // Scale counts because the window sees the scaled length: 500 high at scale 2 in a window of
    // 400 can scroll 600.
    float len = vertical_ ? c->size().y * c->scale().y : c->size().x * c->scale().x;
    float view = vertical_ ? node()->size().y : node()->size().x;
    return std::max(0.0f, len - view);
}

void ScrollView::apply() {
    Node* c = content();
    if (!c) return;
    c->setPosition(vertical_ ? Vec2{rest_.x, rest_.y - offset_} : Vec2{rest_.x - offset_, rest_.y});
}

void ScrollView::scrollTo(float offset, bool smoothly) {
    target_ = std::clamp(offset, 0.0f, maxOffset());
    velocity_ = 0;
    if (smoothly) {
        hasTarget_ = true;
    } else {
        hasTarget_ = false;
        offset_ = target_;
        apply();
    }
}

void ScrollView::reveal(Node* n) {
    Node* view = node();
    if (!n || !view) return;
    // The node's box in the window's own space.
    Affine toView = view->worldTransform().inverse() * n->worldTransform();
    // All four corners are measured, since a turned or flipped node may have its lowest edge at
    // any of them.
    float lo = 1e9f, hi = -1e9f;
    for (Vec2 corner : {Vec2{0, 0}, Vec2{n->size().x, 0}, Vec2{0, n->size().y}, n->size()}) {
        float v = along(toView.apply(corner));
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    float viewLen = vertical_ ? view->size().y : view->size().x;
    const float margin = 12;
    // Where it will be once the scroll under way has ended.
    float goal = hasTarget_ ? target_ : offset_;
    // The box was measured at the present offset, so the distance still to scroll is taken off.
    // With 100 now, a target of 160 and lo at 380, the node will end at 320.
    lo -= goal - offset_;
    hi -= goal - offset_;
    float shift = 0;
    if (lo - margin < 0) shift = lo - margin;
    else if (hi + margin > viewLen) shift = std::min(hi + margin - viewLen, lo - margin);
    if (shift != 0) scrollTo(goal + shift);
}

bool ScrollView::moving() const { return dragging_ || hasTarget_ || std::fabs(velocity_) > 1; }

void ScrollView::onDragBegin(Vec2) {
    dragging_ = true;
    hasTarget_ = false;
    velocity_ = 0;
    dragSpeed_ = 0;
    movedThisFrame_ = 0;
}

void ScrollView::onDrag(Vec2, Vec2 delta) {
    float d = along(delta);
    offset_ = std::clamp(offset_ - d, 0.0f, maxOffset());
    apply();
    // Counts the pointer's whole movement, even where the clamp held the content still; update()
    // turns the sum into a speed.
    movedThisFrame_ -= d;
}

void ScrollView::onDragEnd(Vec2) {
    dragging_ = false;
    velocity_ = std::clamp(dragSpeed_, -6000.0f, 6000.0f);
    movedThisFrame_ = 0;
}

bool ScrollView::onWheel(Vec2, float notches) {
    // Returning false when everything fits leaves the wheel event unclaimed.
    if (maxOffset() <= 0) return false;
    scrollBy(-notches * kWheelStep);
    return true;
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // The glide after release follows the last frames of the drag more than the first ones.
        dragSpeed_ = 0.5f * dragSpeed_ + 0.5f * (movedThisFrame_ / dt);
        movedThisFrame_ = 0;
        return;
    }
    float maxOff = maxOffset();
    if (hasTarget_) {
        // The exponential makes the easing independent of frame rate: two steps of dt cover the
        // same share of the way as one of 2 * dt.
        float k = 1 - std::exp(-kEase * dt);
        offset_ += (target_ - offset_) * k;
        if (std::fabs(target_ - offset_) < 0.5f) {
            offset_ = target_;
            hasTarget_ = false;
        }
        apply();
        return;
    }
    if (std::fabs(velocity_) > 1) {
        offset_ = std::clamp(offset_ + velocity_ * dt, 0.0f, maxOff);
        velocity_ *= std::exp(-kGlideFriction * dt);
        // Stops at either end, so that moving() does not report a glide that can go no further.
        if (offset_ <= 0 || offset_ >= maxOff) velocity_ = 0;
        apply();
    } else if (offset_ > maxOff) {
        // The content shrank under the window.
        offset_ = maxOff;
        apply();
    }
}

} // namespace wl
