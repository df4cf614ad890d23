#pragma once
// One answer slot of the board. The slot's picture shows while the slot belongs to the answer.
#include <string>

#include "engine/Behaviour.hpp"

namespace wl {

class EmptyAlphaSpace : public Behaviour {
public:
    EmptyAlphaSpace();
    std::string className() const override { return "EmptyAlphaSpace"; }
    // Records the slot's laid-out place; runs once, whoever asks first (the board or the engine).
    void start() override;

    bool isOccupied() const { return !isInUse || isFilled; }
    void resetAlphaSpacePosition();
    void setUnFilled() { isFilled = false; }
    void setUnEnabled();
    void setUnUsed() { isInUse = false; }
    void setImageEnabled(bool on);
    Node* image() const { return image_.get(); }
    void animate() {}

    Vec2 initialPos() const { return initialPos_; }

    std::string occupiedChar = "a";
    bool isFilled = false;
    bool isInUse = false;
    int32_t visiableIndex = 0;
    Node* parentRef = nullptr;

private:
    bool recorded_ = false;
    Vec2 initialPos_{};
    Vec2 newPos_{};
    NodeRef image_;
    NodeRef button_;
};

} // namespace wl
