#pragma once
// Dresses the game screen. At every level load the background, the picture card, the play area
// and the windows' backgrounds take the current category's set; a theme chosen by the player
// (or sent by the remote settings) re-skins the toolbar buttons and, in the general category,
// the background; the letter tiles follow the theme by themselves (ThemeController).
//
// A theme id names a picture set: id + "-background", id + "-hint", id + "-a", ... The layout
// lists the ids that can be chosen ("themes"); "" there is the game's own look.
#include <string>
#include <vector>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class ThemeManager : public Behaviour, public ScreenTheme {
public:
    ThemeManager();
    std::string className() const override { return "ThemeManager"; }
    void start() override;

    // ---- every level load
    void updateTheme() override;
    std::string playAreaPicture() const override { return playAreaPicture_; }

    // ---- themes
    // Only an id of `themes`: it becomes the player's choice (saved) and dresses the screen.
    void applyTheme(const std::string& themeId);
    void loadTheme(const std::string& themeId);
    bool isTheme(const std::string& themeId) const;
    const std::vector<std::string>& themes() const { return themes_; }

    static inline const std::string bgName = "background";

    // The screen's images that the sets and themes change (by their names on the screen).
    NodeRef bg, hintBtn, resetBtn, shareBtn, watchAds, storeBtn, hintArea, playArea, inAppBG, settingsBG;

private:
    void resolveReferences();
    // The general category's background: the chosen theme's when it has one.
    std::string generalBackground() const;
    // A picture's name without the theme prefix it may carry ("sunset-hint" -> "hint").
    std::string baseName(const std::string& picture) const;

    std::vector<std::string> themes_;
    std::string playAreaPicture_ = "playAreaBg";
    bool resolved_ = false;
};

// One swatch of the theme row: a tap chooses its theme; its mark shows while that theme is on.
class ThemeSwatch : public Behaviour {
public:
    ThemeSwatch();
    std::string className() const override { return "ThemeSwatch"; }
    void start() override;
    void update(float) override;
    const std::string& themeId() const { return themeId_; }

private:
    std::string themeId_;
    NodeRef mark_;
};

} // namespace wl
