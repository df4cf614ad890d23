#pragma once
// The Categories tab of the menu: general pictures, kids' pictures and logos. Choosing another
// category makes it the player's current one (saved) and shows its current level at once.
#include <cstdint>
#include <string>

#include "engine/Behaviour.hpp"

namespace wl {

class MenuUI;

class CategoryUI : public Behaviour {
public:
    CategoryUI();
    std::string className() const override { return "CategoryUI"; }
    void start() override;

    void showUI();
    void hideUI();
    void generalButtonClicked();
    void kidsPlayButtonClicked();
    void logoButtonClicked();
    void updateButtonStates();

    NodeRef generalIcon, kidIcon, logoIcon;
    MenuUI* menu = nullptr;
    bool cateDidChange = false;

private:
    void resolveReferences();
    void choose(int32_t category);
    void loadCategoryNClose();
    bool resolved_ = false;
};

} // namespace wl
