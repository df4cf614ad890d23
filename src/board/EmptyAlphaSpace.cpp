#include "board/EmptyAlphaSpace.hpp"

#include "engine/Engine.hpp"

namespace wl {

EmptyAlphaSpace::EmptyAlphaSpace() = default;

void EmptyAlphaSpace::start() {
    if (recorded_) return;
    recorded_ = true;
    image_ = NodeRef(node());
    button_ = NodeRef(node()->button() ? node() : nullptr);
    initialPos_ = node()->worldPosition();
    state_->occupiedChar = "a";
    state_->isFilled = false;
    state_->isInUse = false;
    parentRef = nullptr;
    newPos_ = initialPos_;
}

void EmptyAlphaSpace::resetAlphaSpacePosition() {
    start();
    node()->setWorldPosition(initialPos_);
}

void EmptyAlphaSpace::setUnEnabled() { setImageEnabled(false); }

void EmptyAlphaSpace::setImageEnabled(bool on) {
    start();
    if (Node* img = image_.get()) img->setActive(on);
}

} // namespace wl
