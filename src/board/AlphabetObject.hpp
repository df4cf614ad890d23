#pragma once
// One letter tile of the pad. A tap moves it into the first free answer slot, or back home.
#include <string>

#include "engine/Behaviour.hpp"

namespace wl {

class GameScene;
class EmptyAlphaSpace;

class AlphabetObject : public Behaviour {
public:
    AlphabetObject();
    std::string className() const override { return "AlphabetObject"; }
    // Records the tile's home on the pad; runs once, whoever asks first.
    void start() override;
    // Keeps the tile's tint in step with whether it is fixed.
    void update(float dt) override;
    // Letters the expose hint put in place stay there, and show it with a warm tint.
    static constexpr Color kFixedTint{255, 226, 150, 255};

    void buttonClick();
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
    void removeSpaceRef() { spaceRef = nullptr; }
    void setCharValue(const std::string& pChar) { charValue_ = pChar; }
    const std::string& getCharValue() const { return charValue_; }
    void setIsMoved(bool pIsMoved) { isMovedToEmptySpace_ = pIsMoved; }
    bool getIsMoved() const { return isMovedToEmptySpace_; }
    Vec2 intiailPos() const;
    Vec2 initialPos() const { return initialPos_; }
    void scaleUp();
    void scaleDown();
    void showAnimation();
    void remove();
    void enableAplha();
    void disableAlpha();

    bool isActive() const { return node() && node()->activeSelf(); }

    bool isFixed = false;
    GameScene* parentRef = nullptr;
    EmptyAlphaSpace* spaceRef = nullptr;
    Vec2 newLoc{};
    float timeToAni = 0.25f;

private:
    void playAnimation(const std::string& name);
    bool recorded_ = false;
    Vec2 initialPos_{};
    bool isMovedToEmptySpace_ = false;
    std::string charValue_ = "a";
    NodeRef button_;
    NodeRef image_;
};

} // namespace wl
