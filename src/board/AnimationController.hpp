#pragma once
// The game screen's effects: sparkles over a solved level and a new main level, the coin rain of
// a claimed daily reward, and the coin clip whose end opens the between-level decision.
#include <string>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class AnimationController : public Behaviour, public ScreenEffects {
public:
    AnimationController();
    std::string className() const override { return "AnimationController"; }
    void start() override;

    void showLevelUpAni();
    void hideLevelUpAni();
    void showMainLevelUpAni() override;
    void hideMainLevelUpAni() override;
    void startCoinRain() override;
    void stopCoinRain();
    float CoinMoveUpAnimationTime();
    void playCoinMoveUpAnimation();
    void showMainLevelCompleteOrQuestUI();

    NodeRef levelUpAni1, levelUpAni2, mainLevelUpAni1, mainLevelUpAni2, coinRain, coinMoveUp;

private:
    void resolve();
    bool resolved_ = false;
};

} // namespace wl
