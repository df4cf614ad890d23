#pragma once
// The game's own windows for the game service on this platform: the achievements board (every
// achievement, locked or unlocked with the day it was earned), the rating prompt ("Rate now",
// "Later"), and the note that there is no leaderboard yet. Each is a panel of the game screen,
// opened by the desktop game service through the composition root.
#include <functional>
#include <map>
#include <string>

#include "core/Panel.hpp"
#include "core/Panels.hpp"

namespace wl {

class AchievementsUI : public Panel, public ServicePanel {
public:
    AchievementsUI();
    std::string className() const override { return "AchievementsUI"; }
    // Lists the game service's book (achievement id -> the moment it was first unlocked).
    void showWithAni();
    void closeButton();
    void closeByBackKey() override { closeButton(); }

    // What the rows show, for tests and the automation: "title|description|when" per row, "when"
    // empty for a locked one.
    std::vector<std::string> rowTexts() const;
    int unlockedCount() const { return unlocked_; }

private:
    void takeReferences() override;
    NodeRef rows_, list_, summary_;
    int unlocked_ = 0;
};

class RatingPrompt : public Panel, public ServicePanel {
public:
    RatingPrompt();
    std::string className() const override { return "RatingPrompt"; }
    // closed runs once the player has answered (or the back key closed it).
    void showWithAni(std::function<void()> closed);
    void rateNowClicked();
    void laterClicked();
    void closeByBackKey() override { laterClicked(); }

private:
    void finish();
    std::function<void()> closed_;
};

class LeaderboardNote : public Panel, public ServicePanel {
public:
    LeaderboardNote();
    std::string className() const override { return "LeaderboardNote"; }
    void showWithAni();
    void okClicked();
    void closeByBackKey() override { okClicked(); }
};

} // namespace wl
