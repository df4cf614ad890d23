#pragma once
// One letter tile of the pad. A tap moves it into the first free answer slot, or back home.
// Its letter and where it sits are the board's model (see BoardModel); the tile moves, animates
// and answers the tap.
#include <string>

#include "board/BoardModel.hpp"
#include "core/TutorialLink.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class GameScene;
class EmptyAlphaSpace;

class AlphabetObject : public Behaviour, public LetterTile {
public:
    AlphabetObject();
    std::string className() const override { return "AlphabetObject"; }
    // Records the tile's home on the pad; runs once, whoever asks first.
    void start() override;
    // Keeps the tile's tint in step with whether it is fixed.
    void update(float dt) override;
    // Letters the expose hint put in place stay there, and show it with a warm tint.
    static constexpr Color kFixedTint{255, 226, 150, 255};

    void buttonClick() override;
    void changeAlphaSpacePos(Vec2 pPos);
    void autoAnimateCharaterToEmptySpace();
    void moveToRight();
    void resetAlphaPosition();
    void resetAlphaPositionInGame();
    void setNormalAlphaImage();
    void setErrorAlphaImage() {}
    void changeAlphaImage(const std::string& pName);
    void animationDidComplete();
    void setActive();
    void setInActive();
    void removeSpaceRef() { state_->space = -1; }
    void setCharValue(const std::string& pChar) { state_->charValue = pChar; }
    const std::string& getCharValue() const { return state_->charValue; }
    void setIsMoved(bool pIsMoved) { state_->isMoved = pIsMoved; }
    bool getIsMoved() const { return state_->isMoved; }
    bool isFixed() const { return state_->isFixed; }
    void setFixed(bool fixed) { state_->isFixed = fixed; }
    // The slot the tile sits in, or none.
    EmptyAlphaSpace* spaceRef() const;
    // The tile's home on the pad, where the tutorial points; the same as initialPos().
    Vec2 intiailPos() const override { return initialPos_; }
    Vec2 newLocation() const override { return newLoc; }
    Node* tileNode() const override { return node(); }
    Vec2 initialPos() const { return initialPos_; }
    // The tile's place on the pad as the layout sets it; a level starts with the tile there.
    Vec2 padPlace() const { return padPlace_; }
    // A new home on the pad for the rest of the level: a tile on the pad moves there at once,
    // one in a slot goes there when it leaves it.
    void moveHomeTo(Vec2 home, float seconds);
    void scaleUp();
    void scaleDown();
    void showAnimation();
    void remove();
    void enableAplha();
    void disableAlpha();

    bool isActive() const { return state_->active; }
    // The board's model holds the tile's state; `index` is its place among alpha1 .. alpha20.
    void bindState(TileState* state, int index) {
        state_ = state ? state : &own_;
        index_ = state ? index : -1;
    }

    GameScene* parentRef = nullptr;
    Vec2 newLoc{};
    float timeToAni = 0;   // the layout's "timeToAni", read at start

private:
    void playAnimation(const std::string& name);
    bool recorded_ = false;
    Vec2 initialPos_{};
    Vec2 padPlace_{};
    TileState own_;
    TileState* state_ = &own_;
    int index_ = -1;
    NodeRef button_;
    NodeRef image_;
};

} // namespace wl
