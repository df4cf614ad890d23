#pragma once
// The daily puzzle on the game screen: once per calendar day the daily icon offers one puzzle of
// the daily category. Playing it shows a countdown to midnight instead of the level label and
// turns the settings button into a close button; solving it pays 10 coins (the board pays) and
// hands the player back to their own category; midnight during play skips to the next daily
// level for the new day.
//
// Each daily level is offered on one puzzle day: the record keeps the level that was last
// solved, so the next day's tap plays the level after it; a level is passed over only when its
// own day went by unsolved (a missed day, or midnight while it was on screen).
#include <optional>
#include <string>

#include "core/DailyPuzzleModel.hpp"
#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"
#include "engine/EventBus.hpp"

namespace wl {

class BoardLink;

class DailyPuzzle : public Behaviour, public DailyPuzzlePanel {
public:
    DailyPuzzle();
    std::string className() const override { return "DailyPuzzle"; }
    void start() override;
    void update(float dt) override;

    void dailyButtonClicked();
    void backBtnClicked() override;
    void dailyPuzzleDidEnd() override;
    void togglePuzzleIcon(bool show) override;
    void hideTimer() override;

    void updatePuzzleInfo();
    void checkDailyPuzzleStatus();
    void puzzleTimesUp();
    // "New Daily Puzzle will be in 2h 45m 54s" at 21:14:05.
    static std::string countdownText(const DateTime& now);

    const std::optional<DailyPuzzleModel>& model() const { return model_; }
    bool updatePuzzleLevel = false;

    // The board it plays on; the live game screen's unless one was set.
    BoardLink* board() const;
    void setGameScene(BoardLink* b) { gameScene = b; }
    BoardLink* gameScene = nullptr;

    NodeRef settingsBtn, dailyIcon, lblTimer;

private:
    void setNode(const char* name, bool active);
    void setSettingsSprite(const std::string& sprite);
    // The solved level's day is closed at once, in the same save as its coins, so that a game
    // that ends before the coin clip has played cannot offer a second puzzle that day.
    void closeSolvedDay();

    std::optional<DailyPuzzleModel> model_;
    std::string playingLevel_;            // the daily level on screen
    bool dayClosed_ = false;              // the solved level's day is closed already
    std::string lastCountdown_;
};

} // namespace wl
