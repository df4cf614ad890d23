#pragma once
#include "app/Options.hpp"

namespace wl {

// Builds the platform services, opens the front end on the loading screen and runs the game
// (or the automation script) until the player quits. Returns the process exit code.
int runApp(const Options& options);

} // namespace wl
