#include "features/GameController.hpp"

#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Engine.hpp"

namespace wl {

GameController::GameController() {
    defineOperation("videoAdButtonClicked", [this] { videoAdButtonClicked(); });
}

void GameController::start() { videoAdBtn = NodeRef(findNode("videoAdBtn")); }

void GameController::update(float) {
    Node* b = videoAdBtn.get();
    if (!b || isHiddenByGameScene) return;
    const bool ready = directory().advertising().isRewardedAdAvailable();
    if (ready && !b->activeSelf()) b->show();
    else if (!ready && b->activeSelf()) b->hide();
}

void GameController::toggleVideoAdBtn(bool show) {
    isHiddenByGameScene = !show;
    if (Node* b = videoAdBtn.get()) b->setActive(show);
}

void GameController::videoAdButtonClicked() { directory().advertising().showRewardedVideo(directory().board()); }

std::vector<ClosablePanel*> GameController::backKeyOrder() const {
    std::vector<ClosablePanel*> order;
    Directory& d = directory();
    // The game service's small windows open over everything else: they close first.
    for (ServicePanel* p : d.openServicePanels()) order.push_back(p);
    if (MenuPanel* menu = d.menu()) order.push_back(menu);
    if (SettingsPanel* settings = d.settings()) order.push_back(settings);
    if (CoinsPanel* coins = d.inAppMenu()) order.push_back(coins);
    if (LevelUpPanel* levelUp = d.levelUp()) order.push_back(levelUp);
    // The treasure box right after the level-up screen, so that the back key never asks to quit
    // over an open box.
    if (TreasureBoxPanel* box = d.treasureBox()) order.push_back(box);
    if (HintPanel* hints = d.hintMenu()) order.push_back(hints);
    return order;
}

bool GameController::backKeyPressed() {
    for (ClosablePanel* panel : backKeyOrder()) {
        if (panel->isOpen()) {
            panel->closeByBackKey();
            return true;
        }
    }
    ZOQAlert::showAlertWith("", AppMacros::TXT_QUIT_APP(), AppMacros::TXT_YES, AppMacros::TXT_NO, [] {
        notBuiltYet("NotificationHandler.scheduleNotifications");
        engine().requestQuit();
    });
    return true;
}

} // namespace wl
