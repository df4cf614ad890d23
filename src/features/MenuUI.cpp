#include "features/MenuUI.hpp"

#include <any>

#include "features/CategoryUI.hpp"
#include "features/QuestUI.hpp"

namespace wl {

MenuUI::MenuUI() {
    defineOperation("showWithAnimation", [this](const std::any* a) {
        showWithAnimation(a && a->type() == typeid(bool) && std::any_cast<bool>(*a));
    });
    defineOperation("hideWithAnimation", [this] { hideWithAnimation(); });
    defineOperation("questButtonClicked", [this] { questButtonClicked(); });
    defineOperation("categoryButtonClicked", [this] { categoryButtonClicked(); });
}

void MenuUI::takeReferences() {
    title = ref("title");
    questIcon = ref("questIcon");
    categoryIcon = ref("categoryIcon");
    if (Node* n = object("questUI")) questUI = n->getBehaviour<QuestUI>();
    if (Node* n = object("categoryUI")) categoryUI = n->getBehaviour<CategoryUI>();
}

void MenuUI::start() { resolveReferences(); }

void MenuUI::showWithAnimation(bool showCatgories) {
    if (isShowing) return;
    openPanel();
    if (showCatgories) categoryButtonClicked();
    else questButtonClicked();
}

void MenuUI::hideWithAnimation() {
    if (!isShowing) return;
    // The clip takes the menu off the screen.
    closeWithAni(false);
}

void MenuUI::questButtonClicked() {
    resolveReferences();
    if (questIcon) questIcon->setSprite("qIcon_selected");
    if (categoryIcon) categoryIcon->setSprite("iconCat");
    if (title) title->setText("Quests");
    if (questUI) questUI->showWithAnimation();
    if (categoryUI) categoryUI->hideUI();
}

void MenuUI::categoryButtonClicked() {
    resolveReferences();
    if (questIcon) questIcon->setSprite("qIcon");
    if (categoryIcon) categoryIcon->setSprite("iconCat_selected");
    if (title) title->setText("Categories");
    if (questUI) questUI->closeWithAnimation();
    if (categoryUI) categoryUI->showUI();
}

} // namespace wl
