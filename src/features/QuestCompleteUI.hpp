#pragma once
// The level-complete panel: the solved word, the coins the level paid, perhaps bonus coins for a
// rewarded video, and the way on to the next level.
#include <cstdint>
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class BoardLink;

class QuestCompleteUI : public Panel, public LevelCompletePanel {
public:
    QuestCompleteUI();
    std::string className() const override { return "QuestCompleteUI"; }
    void start() override;

    void showWithAnimation(int32_t coins, const std::string& word) override;
    bool shouldShowBonusCoins();
    void showBackBtnWithDelay();
    void showRewarededVideo();
    void claimButtonClicked();

    // The board of the solved level; the live game screen's unless one was set.
    BoardLink* board() const;
    void setGameRef(BoardLink* b) { gameRef = b; }

    int32_t coins() const { return coins_; }
    void setCoins(int32_t v) { coins_ = v; }

    NodeRef lblCoins, lblWord, btnBonusCoins, btnBack;
    int32_t MaxCoinForBonus = 20;
    std::string bonus2x = "bonus-x2", bonus3x = "bonus-x3", bonus4x = "bonus-x4", bonus5x = "bonus-x5",
                bonus10x = "bonus-x10";
    BoardLink* gameRef = nullptr;
    int32_t rewardCoins = 0;
    // isShowing (of the panel base) is true from showWithAnimation until the player goes on.

    static constexpr float kBackButtonDelay = 2.0f;

    // The panel's one way out is going on (the back key's order does not name this panel).
    void closeByBackKey() override { claimButtonClicked(); }

protected:
    void takeReferences() override;

private:
    void fitWindow(bool withBonus);

    int32_t coins_ = 0;
    NodeRef bonusHint_;
    bool videoPending_ = false;
};

} // namespace wl
