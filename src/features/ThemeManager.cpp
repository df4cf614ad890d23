#include "features/ThemeManager.hpp"

#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "engine/Node.hpp"

namespace wl {

ThemeManager::ThemeManager() {
    for (const char* key : {"bg", "hintArea", "playArea", "inAppBG", "settingsBG"}) declareParam(key, ParamKind::NodeName, false);
}

std::string ThemeManager::categoryPicture(int category, const std::string& general) {
    switch (category) {
    case UserInfo::KID_CAT: return "kid-" + general;
    case UserInfo::LOGO_CAT: return "logo-" + general;
    case UserInfo::DAILY_CAT: return "daily-" + general;
    default: return general;
    }
}

std::string ThemeManager::playAreaPicture() const {
    return categoryPicture(GameStateManager::Instance().userCategory(), "playAreaBg");
}

void ThemeManager::updateTheme() {
    int category = GameStateManager::Instance().userCategory();
    if (category < UserInfo::DEF_CAT || category > UserInfo::DAILY_CAT) return;
    auto dress = [&](const char* param, const char* general) {
        std::string name = this->param<std::string>(param, "");
        if (name.empty()) return;
        if (Node* n = findNode(name)) n->setSprite(categoryPicture(category, general));
    };
    dress("bg", "background");
    dress("hintArea", "hintAreaBg");
    dress("playArea", "playAreaBg");
    dress("inAppBG", "inAppBg");
    dress("settingsBG", "inAppBg");
}

} // namespace wl
