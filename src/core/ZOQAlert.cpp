/*
 * Builds the button list, OK before Cancel, and hands it with its callbacks to the platform's
 * dialog service.
 */
#include "core/ZOQAlert.hpp"

#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

void ZOQAlert::showAlertWith(const std::string& pTitle, const std::string& pMessage, const std::string& okBtnText,
                             const std::string& cancelBtnText, std::function<void()> ok, std::function<void()> cancel) {
    logDebug("showAlertWith-" + pMessage + "-");
    std::vector<DialogButton> buttons;
    if (!okBtnText.empty()) buttons.push_back({okBtnText, std::move(ok)});
    if (!cancelBtnText.empty()) buttons.push_back({cancelBtnText, std::move(cancel)});
    auto* dialogs = services().dialogs;
    // Without a dialog service neither callback runs, so a caller must not count on one of them to
    // continue.
    if (!dialogs) {
        logWarning("No dialog service; alert not shown: " + pMessage);
        return;
    }
    dialogs->show(pTitle, pMessage, std::move(buttons));
}

} // namespace wl
