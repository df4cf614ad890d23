#pragma once
#include <string>
#include <vector>

#include "engine/DialogButton.hpp"

namespace wl {

// Native-style message box: a title, a message and up to two buttons. Pressing a button closes
// the dialog and then runs its callback.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) = 0;
};

} // namespace wl
