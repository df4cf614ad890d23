#include "platform/desktop/InGameDialogs.hpp"

#include "engine/DialogLayer.hpp"

namespace wl {

void InGameDialogs::show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) {
    DialogLayer::instance().show(title, message, std::move(buttons));
}

} // namespace wl
