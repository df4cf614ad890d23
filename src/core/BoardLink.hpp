#pragma once
// What the panels of the game screen (the hint menu, the level-complete panel) ask of the board.
// The live game screen answers through currentBoard(); tests hand a panel a board of their own.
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
    virtual int32_t coinOnQuestComplete() const = 0;
    virtual void setCoinOnQuestComplete(int32_t coins) = 0;
    virtual void awardCoinNLoadNextLevel() = 0;
    virtual void upDateCoinsOnScreen() = 0;
};

// The board of the live game screen; nullptr while no game screen is open.
BoardLink* currentBoard();

} // namespace wl
