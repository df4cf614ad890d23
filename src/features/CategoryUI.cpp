#include "features/CategoryUI.hpp"

#include "core/Directory.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/UserInfo.hpp"
#include "features/MenuUI.hpp"

namespace wl {

CategoryUI::CategoryUI() {
    setRealTime(true);
    defineOperation("generalButtonClicked", [this] { generalButtonClicked(); });
    defineOperation("kidsPlayButtonClicked", [this] { kidsPlayButtonClicked(); });
    defineOperation("logoButtonClicked", [this] { logoButtonClicked(); });
}

void CategoryUI::resolveReferences() {
    if (resolved_ || !node()) return;
    resolved_ = true;
    auto ref = [this](const char* name) { return NodeRef(node()->find(name)); };
    generalIcon = ref("generalIcon");
    kidIcon = ref("kidIcon");
    logoIcon = ref("logoIcon");
    for (Node* p = node()->parent(); p && !menu; p = p->parent()) menu = p->getBehaviour<MenuUI>();
}

void CategoryUI::start() {
    resolveReferences();
    updateButtonStates();
}

void CategoryUI::showUI() {
    resolveReferences();
    if (node()) node()->show();
    updateButtonStates();
    cateDidChange = false;
}

void CategoryUI::hideUI() {
    if (node()) node()->hide();
}

void CategoryUI::updateButtonStates() {
    resolveReferences();
    const char *general = nullptr, *kid = nullptr, *logo = nullptr;
    switch (GameStateManager::Instance().userCategory()) {
    case UserInfo::DEF_CAT: general = "pic-selected", kid = "kids-play", logo = "logo"; break;
    case UserInfo::KID_CAT: general = "pic", kid = "kids-play-selected", logo = "logo"; break;
    case UserInfo::LOGO_CAT: general = "pic", kid = "kids-play", logo = "logo-selected"; break;
    default: return;   // the daily puzzle leaves them as they are
    }
    if (generalIcon) generalIcon->setSprite(general);
    if (kidIcon) kidIcon->setSprite(kid);
    if (logoIcon) logoIcon->setSprite(logo);
}

void CategoryUI::generalButtonClicked() { choose(UserInfo::DEF_CAT); }
void CategoryUI::kidsPlayButtonClicked() { choose(UserInfo::KID_CAT); }
void CategoryUI::logoButtonClicked() { choose(UserInfo::LOGO_CAT); }

void CategoryUI::choose(int32_t category) {
    GameStateManager& gsm = GameStateManager::Instance();
    if (category == gsm.userCategory()) return;
    // The new category and its level's first letters are saved as one.
    PlayerAction action;
    gsm.updateCategory(category);
    cateDidChange = true;
    loadCategoryNClose();
}

void CategoryUI::loadCategoryNClose() {
    updateButtonStates();
    GameStateManager& gsm = GameStateManager::Instance();
    // The new category's own level cache, so its letters come back and its taps are kept apart.
    gsm.loadCache();
    if (BoardLink* board = directory().board()) board->loadNextLevel();
    if (menu) menu->hideWithAnimation();
}

} // namespace wl
