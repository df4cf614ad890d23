#pragma once
// Where the board, the panels and the game's services find each other, to call them directly
// (open this panel, show an advert). Notifications go the other way, as game events
// (core/GameEvents.hpp).
//
// The panels and the board are behaviours of the open screen, built from its layout: the
// directory finds them there, so a panel is reachable exactly while its screen is open and never
// after it was destroyed. Services live as long as the game and are registered by the
// composition root (app/Composition.cpp).
//
// A panel or service that is not built yet has no entry here: its caller names it with
// notBuiltYet(...) at the place where it will be called, and a button that would open it is not
// shown.
#include <string>
#include <vector>

#include "core/Advertising.hpp"
#include "core/BoardLink.hpp"
#include "core/Panels.hpp"
#include "core/SocialLink.hpp"

namespace wl {

class Directory {
public:
    // ---- on the open screen; nullptr while that screen is not open
    BoardLink* board() const;
    HintPanel* hintMenu() const;
    LevelCompletePanel* levelComplete() const;
    MenuPanel* menu() const;
    ScreenTheme* theme() const;
    GameScreenController* gameController() const;
    SettingsPanel* settings() const;
    LevelUpPanel* levelUp() const;
    TreasureBoxPanel* treasureBox() const;
    ScreenEffects* effects() const;
    DailyPuzzlePanel* dailyPuzzle() const;
    DailyRewardPanel* dailyRewards() const;
    // The open service windows on the screen, the front-most first.
    std::vector<ServicePanel*> openServicePanels() const;
    CoinsPanel* inAppMenu() const;
    TutorialGuide* tutorial() const;

    // ---- services
    Advertising& advertising() const { return *advertising_; }
    void setAdvertising(Advertising* a) { advertising_ = a ? a : &noAdvertising_; }
    // Sharing, feedback, rating and the game service's boards; nullptr until registered.
    SocialLink* social() const { return social_; }
    void setSocial(SocialLink* s) { social_ = s; }

private:
    NoAdvertising noAdvertising_;
    Advertising* advertising_ = &noAdvertising_;
    SocialLink* social_ = nullptr;
};

// The game's one directory.
Directory& directory();

// A command whose panel or service is not built yet, named where it will be called
// ("MenuUI.showWithAnimation(categories)"). Nothing happens; the name is kept (the last 1000),
// so a test can see that the board reached that point and what it would have asked.
void notBuiltYet(const std::string& command);
const std::vector<std::string>& notBuiltYetCalls();
void clearNotBuiltYet();

} // namespace wl
