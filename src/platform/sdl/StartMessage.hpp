#pragma once
#include <string>

namespace wl {

// A message for the player before the game has a window of its own (the game cannot start):
// always on standard error, and in a message box too when the game would open a window.
void showStartMessage(const std::string& title, const std::string& text, bool inWindow);

} // namespace wl
