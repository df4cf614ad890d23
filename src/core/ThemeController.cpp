/*
 * Holds one theme id in memory and turns picture names into themed ones. Restoring and remote
 * offers both test whether the preference key exists, not whether the current id is non-empty, so
 * a choice that is saved but not yet restored already keeps a remote theme out.
 */
#include "core/ThemeController.hpp"

#include "core/ZOQUtill.hpp"
#include "engine/Log.hpp"
#include "engine/Resources.hpp"
#include "platform/Services.hpp"

namespace wl {

ThemeController& ThemeController::shared() {
    static ThemeController controller;
    return controller;
}

void ThemeController::resetShared() { shared()._themeId.clear(); }

void ThemeController::updateThemeId(const std::string& themeId) {
    _themeId = themeId;
    ZOQUtill::saveEncryptedValue(themeIndex, themeId);
}

bool ThemeController::hasChosenTheme() const {
    PreferenceStore* prefs = services().prefs;
    return prefs && prefs->exists(themeIndex);
}

void ThemeController::restoreChosenTheme() {
    if (!hasChosenTheme()) return;
    _themeId = ZOQUtill::getEncryptedValue(themeIndex);
}

void ThemeController::offerRemoteTheme(const std::string& themeId) {
    if (themeId.empty() || hasChosenTheme()) return;
    logInfo("the remote settings dress the game in the theme " + themeId);
    _themeId = themeId;
}

std::string ThemeController::themed(const std::string& name) const {
    if (_themeId.empty()) return name;
    // With id "snow" and name "bg", "snow-bg" is tried before "bg".
    std::string mine = _themeId + "-" + name;
    return Resources::instance().hasPicture(mine) ? mine : name;
}

} // namespace wl
