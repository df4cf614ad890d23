#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserProfile.hpp"

#include <emscripten.h>

#include "engine/Log.hpp"

namespace wl {

namespace {
// What the page's lock request came to: 1 held, 0 held by another tab, -1 never asked.
EM_JS(int, wl_profile_lock, (), {
    var state = Module.wordlumeProfile;
    if (state === "ours") return 1;
    if (state === "elsewhere") return 0;
    return -1;
});
} // namespace

BrowserProfile::Claim BrowserProfile::claim() {
    switch (wl_profile_lock()) {
    case 1: return Claim::Ours;
    case 0: return Claim::InUse;
    default:
        logWarning("The page took no lock for the game; a second tab of it would not be stopped");
        return Claim::Ours;
    }
}

std::string BrowserProfile::inUseMessage() const {
    return "Wordlume is already open in another tab or window of this browser.\n"
           "Switch to it, or close it and reload this page.";
}

} // namespace wl
#endif
