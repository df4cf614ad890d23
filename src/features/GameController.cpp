#include "features/GameController.hpp"

#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Engine.hpp"

namespace wl {

std::vector<ClosablePanel*> GameController::backKeyOrder() const {
    std::vector<ClosablePanel*> order;
    Directory& d = directory();
    // The game service's small windows open over everything else: they close first.
    for (ServicePanel* p : d.openServicePanels()) order.push_back(p);
    if (MenuPanel* menu = d.menu()) order.push_back(menu);
    if (SettingsPanel* settings = d.settings()) order.push_back(settings);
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
