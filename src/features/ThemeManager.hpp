#pragma once
// Dresses the game screen in the current category's pictures at every level load: the
// background, the picture area, the play area and the coins menu's background ("kid-", "logo-"
// and "daily-" sets beside the general one).
#include <string>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class ThemeManager : public Behaviour, public ScreenTheme {
public:
    ThemeManager();
    std::string className() const override { return "ThemeManager"; }

    void updateTheme() override;
    std::string playAreaPicture() const override;

    // The category's name for a picture of the general set ("playAreaBg" -> "kid-playAreaBg");
    // the general name for a category without a set of its own.
    static std::string categoryPicture(int category, const std::string& general);
};

} // namespace wl
