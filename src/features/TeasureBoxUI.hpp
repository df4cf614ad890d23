#pragma once
// The treasure box: a coin wallet that fills by one coin for every full-screen advert shown.
// It shows "n/10 Coins" and a closed box with "Back" until it holds maxAd (10), then an open
// box with "Claim", which pays the whole content into the player's coins.
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class BoardLink;

class TeasureBoxUI : public Panel, public TreasureBoxPanel {
public:
    TeasureBoxUI();
    std::string className() const override { return "TeasureBoxUI"; }
    void start() override;

    void showWithAni() override;
    // Claims when full, then closes.
    void buttonClicked();
    // The back key closes the box and leaves its coins in it.
    void closeByBackKey() override;

    BoardLink* board() const;
    void setGameScene(BoardLink* b) { gameScene = b; }

    NodeRef btnText, titleLabel, icon;
    BoardLink* gameScene = nullptr;

protected:
    void takeReferences() override;
};

} // namespace wl
