#pragma once
// The panels of the game screen as the board, the other panels and the game-screen controller
// call them. Each panel class implements its interface here; Directory finds the live one.
#include <cstdint>
#include <string>

namespace wl {

// A panel the back key can close. Panels written on the panel base (core/Panel.hpp) get both
// from it; their interfaces below derive from this one virtually, so the two meet in one.
class ClosablePanel {
public:
    virtual ~ClosablePanel() = default;
    virtual bool isOpen() const = 0;       // the panel's isShowing
    virtual void closeByBackKey() = 0;     // as its own close button does
};

// The hint menu (features/HintMenu).
class HintPanel : public virtual ClosablePanel {
public:
    virtual void showWithAni() = 0;
};

// The level-complete panel (features/QuestCompleteUI).
class LevelCompletePanel {
public:
    virtual ~LevelCompletePanel() = default;
    virtual void showWithAnimation(int32_t coins, const std::string& word) = 0;
};

// The slide-in menu with its Quests and Categories tabs (features/MenuUI).
class MenuPanel : public virtual ClosablePanel {
public:
    // Opens on the Categories tab (true) or the Quests tab (false); nothing while it is open.
    virtual void showWithAnimation(bool showCatgories) = 0;
    virtual void hideWithAnimation() = 0;
};

// The game screen's dressing (features/ThemeManager): the current category's pictures.
class ScreenTheme {
public:
    virtual ~ScreenTheme() = default;
    virtual void updateTheme() = 0;
    // The play area's own picture in the current category's set.
    virtual std::string playAreaPicture() const = 0;
};

// The game screen's controller (features/GameController): the back key goes to it.
class GameScreenController {
public:
    virtual ~GameScreenController() = default;
    // The back key went down; true when it closed something or asked something.
    virtual bool backKeyPressed() = 0;
};

} // namespace wl
