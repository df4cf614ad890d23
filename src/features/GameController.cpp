#include "features/GameController.hpp"

#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Engine.hpp"

namespace wl {

std::vector<ClosablePanel*> GameController::backKeyOrder() const {
    std::vector<ClosablePanel*> order;
    if (MenuPanel* menu = directory().menu()) order.push_back(menu);
    if (HintPanel* hints = directory().hintMenu()) order.push_back(hints);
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
