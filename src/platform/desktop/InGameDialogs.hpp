#pragma once
// The platform's message boxes on the desktop: the engine's in-game modal dialog.
#include "platform/Dialogs.hpp"

namespace wl {

class InGameDialogs : public Dialogs {
public:
    void show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) override;
};

} // namespace wl
