#include "engine/ButtonLooks.hpp"

#include <algorithm>
#include <cmath>

namespace wl {

namespace {

// Starts and ends gently, whichever way the look goes.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float toward(float v, float target, float secondsUp, float secondsDown, float dt) {
    if (v < target) return std::min(target, v + dt / secondsUp);
    if (v > target) return std::max(target, v - dt / secondsDown);
    return v;
}

bool contains(const std::vector<NodeRef>& v, Node* n) {
    return std::any_of(v.begin(), v.end(), [n](const NodeRef& r) { return r.get() == n; });
}

} // namespace

Color ButtonLooks::Look::tone(Color c) const {
    if (shade == 1 && light == 0) return c;
    float k = shade + light;
    auto ch = [k](uint8_t v) { return uint8_t(std::clamp(std::lround(float(v) * k), 0L, 255L)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

bool ButtonLooks::Look::plain() const {
    const Affine& m = transform;
    return shade == 1 && light == 0 && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

void ButtonLooks::setTargets(Node* hovered, Node* held) {
    hovered_ = NodeRef(hovered && hovered->button() ? hovered : nullptr);
    held_ = NodeRef(held && held->button() ? held : nullptr);
    for (Node* n : {hovered_.get(), held_.get()})
        if (n && !contains(lit_, n)) lit_.push_back(NodeRef(n));
}

Node* ButtonLooks::pressed() const {
    Node* h = held_.get();
    return h && h == hovered_.get() ? h : nullptr;
}

float ButtonLooks::hoverTarget(const NodeRef& hovered, const NodeRef& held, Node* n) {
    // While a button is held, only it may show the pointer over it.
    return n == hovered.get() && (!held.get() || held.get() == n) ? 1.0f : 0.0f;
}

void ButtonLooks::update(float realDt) {
    Node* down = pressed();
    for (auto& ref : lit_) {
        Node* n = ref.get();
        if (!n || !n->button()) continue;
        ButtonElement& b = *n->button();
        b.hoverLook = toward(b.hoverLook, hoverTarget(hovered_, held_, n), kHoverSeconds, kHoverSeconds, realDt);
        b.pressLook = toward(b.pressLook, n == down ? 1.0f : 0.0f, kPressSeconds, kReleaseSeconds, realDt);
    }
    // Buttons back at rest leave the list: an idle pointer costs nothing.
    lit_.erase(std::remove_if(lit_.begin(), lit_.end(),
                              [&](const NodeRef& ref) {
                                  Node* n = ref.get();
                                  if (!n || !n->button()) return true;
                                  const ButtonElement& b = *n->button();
                                  return b.hoverLook == 0 && b.pressLook == 0 && n != hovered_.get() && n != held_.get();
                              }),
               lit_.end());
}

bool ButtonLooks::moving() const {
    Node* down = pressed();
    for (auto& ref : lit_) {
        Node* n = ref.get();
        if (!n || !n->button()) continue;
        const ButtonElement& b = *n->button();
        if (b.hoverLook != hoverTarget(hovered_, held_, n) || b.pressLook != (n == down ? 1.0f : 0.0f)) return true;
    }
    return false;
}

void ButtonLooks::clear() {
    for (auto& ref : lit_)
        if (Node* n = ref.get(); n && n->button()) n->button()->hoverLook = n->button()->pressLook = 0;
    lit_.clear();
    hovered_ = held_ = NodeRef();
}

ButtonLooks::Look ButtonLooks::lookOf(Node* n, const Look& parent) {
    const ButtonElement* b = n->button();
    if (!b || (b->hoverLook == 0 && b->pressLook == 0)) return parent;
    float hover = smooth(b->hoverLook), press = smooth(b->pressLook);
    Affine world = n->worldTransform();
    Quad box{world, n->size().x, n->size().y};
    float longest = std::max(box.w * box.scaleX(), box.h * box.scaleY());
    float growth = longest > 0 ? std::min(kHoverGrowth, kHoverGrowthMax / longest) : 0;
    float s = (1 + growth * hover * (1 - press)) * (1 - (1 - b->pressScale) * press);
    Vec2 c = box.center();
    Vec2 moved = c + Vec2{0, kPressSink * press - kHoverRise * hover * (1 - press)};
    Look look = parent;
    look.transform = parent.transform * Affine::translate(moved) * Affine::scale({s, s}) * Affine::translate({-c.x, -c.y});
    look.shade = parent.shade * (1 - (1 - kPressShade) * press);
    // Large buttons (a level's picture, a panel's row) brighten less: a picture stays itself.
    float light = kHoverLight * std::clamp(kFullLightSize / std::max(longest, 1.0f), kLeastLight, 1.0f);
    look.light = parent.light + light * hover * (1 - press);
    return look;
}

Affine ButtonLooks::drawnTransform(Node* n) {
    std::vector<Node*> chain;
    for (Node* p = n; p; p = p->parent()) chain.push_back(p);
    Look look;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) look = lookOf(*it, look);
    return look.transform;
}

} // namespace wl
