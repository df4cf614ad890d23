#pragma once
// One level picture on the board: the picture, its hidden name label, and the small pivot
// animation used when the picture is enlarged.
#include <string>

#include "engine/Behaviour.hpp"

namespace wl {

class imageHint : public Behaviour {
public:
    std::string className() const override { return "imageHint"; }
    void start() override;
    void update(float dt) override;

    bool isNameShowing() const;
    void toggleName(bool show);
    Node* nameLabel();

    // Moves the horizontal pivot over a time, keeping the holder's position.
    void tweenPivotX(float to, float seconds);
    bool isPivotTweening() const { return pivotTime_ < pivotLength_; }

    int index = 0;   // place among the level's pictures

private:
    NodeRef name_;
    float pivotFrom_ = 0.5f, pivotTo_ = 0.5f, pivotTime_ = 0, pivotLength_ = 0;
};

} // namespace wl
