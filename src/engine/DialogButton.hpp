#pragma once
#include <functional>
#include <string>

namespace wl {

// One button of a modal dialog: its label, and what pressing it does once the dialog has closed.
struct DialogButton {
    std::string label;
    std::function<void()> onPress; // may be empty
};

} // namespace wl
