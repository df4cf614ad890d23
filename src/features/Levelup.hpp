#pragma once
// The main-level-up panel: the congratulation with the new main level, the "+10" it pays once
// for each main level, the screen's level-up effects and sound, and a share of its screenshot
// (left out by the layout until capturing the screen exists).
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class BoardLink;

class Levelup : public Panel, public LevelUpPanel {
public:
    Levelup();
    std::string className() const override { return "Levelup"; }
    void start() override;

    void showLevelUpWithAni() override;
    void closeButton();
    void closeByBackKey() override { closeButton(); }
    void shareButtonClicked();

    BoardLink* board() const;
    void setGameScene(BoardLink* b) { gameScene = b; }

    NodeRef stars, title, shareBtn, appName, appIcon, levelUpCoins;
    BoardLink* gameScene = nullptr;
    // How long the star burst on the panel lasts each time it opens.
    static constexpr float kStarsSeconds = 1.2f;

protected:
    void takeReferences() override;
};

} // namespace wl
