#pragma once
// One answer slot of the board. The slot's picture shows while the slot belongs to the answer;
// whether it is in use, filled and with which letter is the board's model (see BoardModel).
#include <string>

#include "board/BoardModel.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class EmptyAlphaSpace : public Behaviour {
public:
    EmptyAlphaSpace();
    std::string className() const override { return "EmptyAlphaSpace"; }
    // Records the slot's laid-out place; runs once, whoever asks first (the board or the engine).
    void start() override;

    bool isOccupied() const { return state_->isOccupied(); }
    void resetAlphaSpacePosition();
    void setUnFilled() { state_->isFilled = false; }
    void setUnEnabled();
    void setUnUsed() { state_->isInUse = false; }
    void setImageEnabled(bool on);
    Node* image() const { return image_.get(); }
    void animate() {}

    const std::string& occupiedChar() const { return state_->occupiedChar; }
    bool isFilled() const { return state_->isFilled; }
    bool isInUse() const { return state_->isInUse; }
    int32_t visiableIndex() const { return state_->visiableIndex; }

    Vec2 initialPos() const { return initialPos_; }
    // The board's model holds the slot's state from the first level on.
    void bindState(SlotState* state) { state_ = state ? state : &own_; }

    Node* parentRef = nullptr;

private:
    bool recorded_ = false;
    Vec2 initialPos_{};
    Vec2 newPos_{};
    NodeRef image_;
    NodeRef button_;
    SlotState own_;
    SlotState* state_ = &own_;
};

} // namespace wl
