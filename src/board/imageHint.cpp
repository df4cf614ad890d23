#include "board/imageHint.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Tween.hpp"

namespace wl {

void imageHint::start() {
    if (!name_) name_ = NodeRef(node()->findChild("name"));
}

Node* imageHint::nameLabel() {
    start();
    return name_.get();
}

bool imageHint::isNameShowing() const {
    Node* n = name_.get();
    if (!n) n = node()->findChild("name");
    return n && n->activeSelf();
}

void imageHint::toggleName(bool show) {
    if (Node* n = nameLabel()) n->setActive(show);
}

void imageHint::tweenPivotX(float to, float seconds) {
    pivotFrom_ = node()->pivot().x;
    pivotTo_ = to;
    pivotTime_ = 0;
    pivotLength_ = std::max(0.0f, seconds);
    if (pivotLength_ <= 0) node()->setPivot({to, node()->pivot().y});
}

void imageHint::update(float dt) {
    if (pivotTime_ >= pivotLength_) return;
    pivotTime_ += dt;
    float p = std::min(1.0f, pivotTime_ / pivotLength_);
    float v = pivotFrom_ + (pivotTo_ - pivotFrom_) * applyEase(Ease::OutQuad, p);
    node()->setPivot({v, node()->pivot().y});
}

} // namespace wl
