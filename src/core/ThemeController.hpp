#pragma once
// The current theme's id, for everything that dresses itself in it: the letter tiles, the
// loading screen, the game screen's buttons and background. "" is the game's own look.
//
// The id the player picks is saved under "themeIndex" and read back when the game starts, so a
// choice survives a restart. A theme sent by the remote settings applies only while the player
// has not chosen one.
#include <string>

namespace wl {

class ThemeController {
public:
    static ThemeController& shared();
    static void resetShared();   // back to the empty id, nothing read yet (tests)

    static inline const std::string themeIndex = "themeIndex";   // preference key of the chosen theme

    const std::string& themeID() const { return _themeId; }
    // The player's choice: the current id, saved at once under "themeIndex".
    void updateThemeId(const std::string& themeId);

    // At start-up: the saved choice becomes the current id (nothing changes when there is none).
    void restoreChosenTheme();
    // The player has chosen a theme on this device, the game's own look included.
    bool hasChosenTheme() const;
    // A theme from the remote settings: the current id unless the player has chosen one, or the
    // id is empty. Never saved.
    void offerRemoteTheme(const std::string& themeId);

    // The picture `name` as the current theme draws it: id + "-" + name when the theme has such
    // a picture, otherwise `name` itself.
    std::string themed(const std::string& name) const;

private:
    ThemeController() = default;
    std::string _themeId;
};

} // namespace wl
