#pragma once
// The hint menu of the game screen: five hints with their prices or free marks, and a way to get
// more coins. The menu only shows the offer; once it has closed it hands the choice to the board,
// which checks and takes the coins.
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class BoardLink;

class HintMenu : public Panel, public HintPanel {
public:
    HintMenu();
    std::string className() const override { return "HintMenu"; }
    void start() override;

    void showWithAni() override;
    // The back key closes the menu like its close button while it is showing.
    void closeByBackKey() override { CloseButtonCallBack(); }
    void CloseButtonCallBack();
    void ExporeButtonCallBack();
    void removeButtonCallBack();
    void solveButtonCallBack();
    void showFirstPictureCallBack();
    void showSecondPictureCallBack();
    void getCoinsCallBack();
    void closeWindow();

    // The hints themselves, run by name once the menu has closed.
    void exposeLettersWithDelay();
    void removeLettersWithDelay();
    void solveWithDelay();
    void showFirstPicture();
    void showSecondPicture();

    // The board that receives the choices; the live game screen's unless one was set.
    BoardLink* board() const;
    void setGameScene(BoardLink* b) { gameScene = b; }

    BoardLink* gameScene = nullptr;

    // price labels
    NodeRef removeCoins, solveCoins, exposeCoins, firstPicCoins, secondPicCoins;
    // free marks
    NodeRef show1stPicFreeIcon, show2ntPicFreeIcon, showSolveFreeIcon, showRemoveFreeIcon, showExposeFreeIcon;
    // coin marks
    NodeRef show1stPicCoinIcon, show2ntPicCoinIcon, showSolveCoinIcon, showRemoveCoinIcon, showExposeCoinIcon;
    // buttons that the menu enables and disables
    NodeRef show1stPicCoinBtn, show2ntPicCoinBtn, removeLettersBtn;

protected:
    void takeReferences() override;

private:
    void writePrices();
    // Click, close, then run the hint by name once the closing clip has played.
    void chooseHint(const std::string& action, void (HintMenu::*run)());
    void setButtonEnabled(NodeRef& button, const std::string& usedMark, bool enabled);
    static void setMarks(NodeRef& freeIcon, NodeRef& coinIcon, NodeRef& price, bool free);
};

} // namespace wl
