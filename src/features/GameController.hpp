#pragma once
// The game screen's controller. It owns the back key: it closes the first open panel in its
// order, and with none open it asks whether to quit. It shows the watch-a-video button only
// while a rewarded video is ready (checked every frame), unless the board or the daily puzzle
// has hidden it.
#include <string>
#include <vector>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class GameController : public Behaviour, public GameScreenController {
public:
    GameController();
    std::string className() const override { return "GameController"; }
    void start() override;
    void update(float dt) override;

    void toggleVideoAdBtn(bool show) override;
    // The video button: the standard video, 15 coins once it has paid.
    void videoAdButtonClicked();
    NodeRef videoAdBtn;
    bool isHiddenByGameScene = false;

    bool backKeyPressed() override;
    // The panels the back key closes, the first open one first: the menu, the settings, the
    // coins menu, the level-up screen, the treasure box, the hint menu. The daily-reward
    // calendar comes after the coins menu, and the tutorial last, as they are built.
    std::vector<ClosablePanel*> backKeyOrder() const;
};

} // namespace wl
