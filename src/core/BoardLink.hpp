#pragma once
// What the panels of the game screen (the hint menu, the level-complete panel, the daily puzzle,
// the daily reward, the notifications) ask of the board.
// The game screen implements it; panels find the live one through directory().board(), and
// tests hand a panel a board of their own.
#include <cstdint>

namespace wl {

class BoardLink {
public:
    virtual ~BoardLink() = default;
    // ---- hints
    virtual void exposeButtonCallback() = 0;
    virtual void removeLetterCallback(bool free) = 0;
    virtual void solveButtonCallback(bool free) = 0;
    virtual void showFirstPicture(bool deductCoins) = 0;
    virtual void showSecondPicture(bool deductCoins) = 0;
    virtual void getCoinButonCallback() = 0;
    // ---- the solved level
    virtual int32_t questCompleteCoins() const = 0;        // the board's coinOnQuestComplete
    virtual void setQuestCompleteCoins(int32_t coins) = 0;
    virtual void awardCoinNLoadNextLevel() = 0;
    virtual void upDateCoinsOnScreen() = 0;
    // ---- the menu
    virtual void loadNextLevel() = 0;                       // the current category's level, at once
    virtual void setShouldShowQuestUI(bool show) = 0;       // the quests open after the level
    // ---- the daily puzzle's calls
    virtual void resetAlphabetPositions() = 0;
    virtual void toggleSocialButton(bool show) = 0;
    virtual void teasureBoxButtonClicked() = 0;
};

} // namespace wl
