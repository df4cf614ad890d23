/*
 * Picks the game screen's pictures from two inputs, the player's category and the chosen theme,
 * and sets them on nodes found by name. updateTheme() dresses the images that depend on the
 * category, loadTheme() handles the toolbar buttons and the general background, and applyTheme()
 * stores a choice before loading it. ThemeSwatch is the tapping end: it finds the ThemeManager
 * from the scene's root and hands it an id. The chosen id is held by ThemeController, which both
 * classes read.
 */
#include "features/ThemeManager.hpp"

#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/ThemeController.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

bool hasPicture(const std::string& name) { return Resources::instance().hasPicture(name); }

void setSprite(NodeRef& image, const std::string& picture) {
    if (Node* n = image.get()) n->setSprite(picture);
}

} // namespace

ThemeManager::ThemeManager() {
    declareParam("themes", ParamKind::Texts);
    // The images, by their names on the screen; each may be left out.
    for (const char* field : {"bg", "hintBtn", "resetBtn", "shareBtn", "watchAds", "storeBtn", "hintArea", "playArea",
                              "inAppBG", "settingsBG"})
        declareParam(field, ParamKind::Text, false);
}

void ThemeManager::resolveReferences() {
    // The lookup happens once, on the first call that needs it, so the public methods work before
    // start(). A node missing at that moment stays missing for this object.
    if (resolved_) return;
    resolved_ = true;
    themes_ = param<std::vector<std::string>>("themes");
    // The layout's parameter supplies the node name, and the second argument is the name used when
    // the layout gives none.
    auto ref = [this](const char* field, const char* name) { return NodeRef(findNode(param<std::string>(field, name))); };
    bg = ref("bg", "background");
    hintBtn = ref("hintBtn", "hintBtn");
    resetBtn = ref("resetBtn", "resetBtn");
    shareBtn = ref("shareBtn", "shareBtn");
    watchAds = ref("watchAds", "adsBtn");
    storeBtn = ref("storeBtn", "btnStore");
    hintArea = ref("hintArea", "HintArea");
    playArea = ref("playArea", "imgPlayAreaError");
    inAppBG = ref("inAppBG", "inAppWindow");
    settingsBG = ref("settingsBG", "settingsWindow");
}

void ThemeManager::start() {
    resolveReferences();
    loadTheme(ThemeController::shared().themeID());
}

bool ThemeManager::isTheme(const std::string& themeId) const {
    for (const std::string& t : themes_)
        if (t == themeId) return true;
    return false;
}

std::string ThemeManager::baseName(const std::string& picture) const {
    // With "sunset" listed, "sunset-hint" has 11 characters, more than 7, and its first 7 match
    // "sunset-", so "hint" remains. The size test leaves a bare "sunset-" whole, and empty ids are
    // skipped because their prefix would be just "-". The first matching id in list order wins.
    for (const std::string& t : themes_)
        if (!t.empty() && picture.size() > t.size() + 1 && picture.compare(0, t.size() + 1, t + "-") == 0)
            return picture.substr(t.size() + 1);
    return picture;
}

void ThemeManager::applyTheme(const std::string& themeId) {
    resolveReferences();
    if (!isTheme(themeId)) return;
    // The id is stored before the broadcast below, because the tiles take their theme from
    // ThemeController.
    ThemeController::shared().updateThemeId(themeId);
    loadTheme(themeId);
    // The tiles on the board change at once, not only at the next level.
    if (Node* root = scene() ? scene()->root() : nullptr) ZOQUtill::broadcastMessage(root, "setNormalAlphaImage");
}

void ThemeManager::loadTheme(const std::string& themeId) {
    resolveReferences();
    // An id that is not listed is not refused here, unlike in applyTheme(); it counts as no theme
    // and brings back the plain pictures.
    bool themed = !themeId.empty() && isTheme(themeId);
    // The background is the category's: a theme's own shows in the general category.
    if (GameStateManager::Instance().userCategory() == UserInfo::DEF_CAT)
        setSprite(bg, themed && hasPicture(themeId + "-" + bgName) ? themeId + "-" + bgName : bgName);
    // Each button takes the theme's version of its picture. A button may wear another theme's
    // version: the theme's prefix goes first, so one theme follows another and the game's own
    // look comes back.
    for (NodeRef* button : {&hintBtn, &resetBtn, &shareBtn, &watchAds, &storeBtn}) {
        Node* n = button->get();
        const SpriteElement* s = n ? n->sprite() : nullptr;
        if (!s || s->picture.empty()) continue;
        std::string base = baseName(s->picture);
        // A button wearing "sunset-hint" under a theme "ocean" gives base "hint" and then
        // "ocean-hint"; if that picture does not exist, the button falls back to "hint".
        std::string mine = themed ? themeId + "-" + base : base;
        n->setSprite(hasPicture(mine) ? mine : base);
    }
}

std::string ThemeManager::generalBackground() const {
    const std::string& id = ThemeController::shared().themeID();
    // The stored id is checked against the list again, since it may name a theme this layout does
    // not offer or one without a background.
    if (!id.empty() && isTheme(id) && hasPicture(id + "-" + bgName)) return id + "-" + bgName;
    return bgName;
}

void ThemeManager::updateTheme() {
    resolveReferences();
    std::string prefix;
    switch (GameStateManager::Instance().userCategory()) {
    case UserInfo::DEF_CAT: prefix = ""; break;
    case UserInfo::KID_CAT: prefix = "kid-"; break;
    case UserInfo::LOGO_CAT: prefix = "logo-"; break;
    case UserInfo::DAILY_CAT: prefix = "daily-"; break;
    // Leaves before any picture is set, so playAreaPicture_ also keeps its previous value.
    default: return;   // any other category changes nothing
    }
    // In the general category a chosen theme's background stays from level to level.
    setSprite(bg, prefix.empty() ? generalBackground() : prefix + bgName);
    setSprite(hintArea, prefix + "hintAreaBg");
    playAreaPicture_ = prefix + "playAreaBg";
    setSprite(playArea, playAreaPicture_);
    setSprite(inAppBG, prefix + "inAppBg");
    setSprite(settingsBG, prefix + "inAppBg");
}

// ---------------------------------------------------------------------------------------------

ThemeSwatch::ThemeSwatch() {
    declareParam("themeId", ParamKind::Text);
    declareParam("mark", ParamKind::NodeName, false);
}

void ThemeSwatch::start() {
    themeId_ = param<std::string>("themeId");
    mark_ = NodeRef(node()->find(param<std::string>("mark", "")));
    // The tap handler holds a reference to its own node and gives up if that node is gone, before
    // it touches any member through this.
    NodeRef self(node());
    node()->makeButton().onTap = [this, self] {
        if (!self) return;
        ZOQSoundMgr::playSoundWithName(AppMacros::ZOQ_SOUND_BTN_CLICK, services().audio);
        // Looked up at each tap, so it does not matter whether the swatch or the manager starts
        // first.
        ThemeManager* themes = scene() ? scene()->root()->findBehaviour<ThemeManager>() : nullptr;
        if (themes) themes->applyTheme(themeId_);
    };
}

void ThemeSwatch::update(float) {
    // Checked every frame, so a theme changed elsewhere moves the mark too, and swatches need not
    // know about each other.
    if (Node* m = mark_.get()) m->setActive(ThemeController::shared().themeID() == themeId_);
}

} // namespace wl
