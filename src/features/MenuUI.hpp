#pragma once
// The game screen's slide-in menu with two tabs: the quests that pay coins (QuestUI) and the
// choice of the picture category (CategoryUI). The menu button opens it on the Quests tab; the
// board opens it by itself on the Categories tab after the very first solved level, and on the
// Quests tab after a level that made a quest claimable. The back key closes it first.
#include <string>

#include "core/Panel.hpp"

namespace wl {

class QuestUI;
class CategoryUI;

class MenuUI : public Panel, public MenuPanel {
public:
    MenuUI();
    std::string className() const override { return "MenuUI"; }
    void start() override;

    void showWithAnimation(bool showCatgories) override;
    void hideWithAnimation() override;
    void questButtonClicked();
    void categoryButtonClicked();

    // The back key closes it as its close button does.
    bool isOpen() const override { return isShowing; }
    void closeByBackKey() override { hideWithAnimation(); }

    QuestUI* questUI = nullptr;
    CategoryUI* categoryUI = nullptr;
    NodeRef title, questIcon, categoryIcon;

protected:
    void takeReferences() override;
};

} // namespace wl
