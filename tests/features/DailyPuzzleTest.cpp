// The daily puzzle's days and levels, on a small screen with a board that records its calls.
#include <gtest/gtest.h>

#include "PanelTestSupport.hpp"
#include "core/AppMacros.hpp"
#include "core/DailyPuzzleModel.hpp"
#include "core/PlayerAction.hpp"
#include "core/UserInfo.hpp"
#include "features/DailyPuzzle.hpp"
#include "features/TImer.hpp"
#include "features/TimeController.hpp"

using namespace wl;

namespace {

class DailyPuzzleTest : public test::PanelTest {
protected:
    DailyPuzzleTest() {
        TimeController::resetInstance();
        fakes.clock.setLocal(2026, 3, 1, 21, 14, 5);
        open();
    }
    ~DailyPuzzleTest() override { TimeController::resetInstance(); }
    // The game screen opens (again): a fresh daily puzzle reads the stored day.
    void open() {
        if (holder) holder->destroy();
        for (const char* name : {"btnSettings", "dailyIcon", "lblTimer", "lblLevel", "menuIcon"})
            if (!scene.root()->find(name)) scene.root()->createChild(name);
        scene.root()->find("dailyIcon")->hide();
        holder = scene.root()->createChild("dailyPuzzle");
        daily = holder->addBehaviour<DailyPuzzle>();
        daily->setParams({{"statusDelay", 0.5}, {"tallDrop", 40}});
        daily->setGameScene(&board);
        step(0.6f);
    }
    // What the board does with a right answer in the daily category, then after the coin clip.
    void solve() {
        {
            PlayerAction action;
            daily->hideTimer();
            gsm().addCoins(AppMacros::DAILY_PUZZLE_COINS);
            gsm().levelUp();
        }
        daily->dailyPuzzleDidEnd();
    }
    Node* holder = nullptr;
    DailyPuzzle* daily = nullptr;
};

TEST_F(DailyPuzzleTest, EachDailyLevelHasItsOwnDayAndOnlyAnUnsolvedDaySkipsOne) {
    ASSERT_TRUE(visible("dailyIcon"));
    ASSERT_TRUE(daily->model());
    EXPECT_EQ(daily->model()->level(), "1-0");

    // Day 1: 1-1 is solved; the day is closed in the same save as the coins.
    daily->dailyButtonClicked();
    EXPECT_EQ(gsm().getUserLevel(), "1-1");
    EXPECT_TRUE(visible("lblTimer"));
    EXPECT_FALSE(visible("lblLevel"));
    {
        PlayerAction action;
        daily->hideTimer();
        gsm().levelUp();
    }
    auto stored = DailyPuzzleModel::getPuzzleInfo();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->daysUntilExpiry(fakes.clock.nowLocal()), 2) << "a game ended before the coin clip offers no second puzzle today";
    daily->dailyPuzzleDidEnd();
    EXPECT_EQ(gsm().userCategory(), UserInfo::DEF_CAT);
    EXPECT_TRUE(visible("lblLevel"));
    EXPECT_FALSE(visible("dailyIcon"));

    // Day 2, after a restart: the icon is back and 1-2 is played, not skipped.
    fakes.clock.setLocal(2026, 3, 2, 9, 0, 0);
    restart();
    open();
    EXPECT_TRUE(visible("dailyIcon"));
    daily->dailyButtonClicked();
    EXPECT_EQ(gsm().getUserLevel(), "1-2");
    solve();

    // Day 3 missed; day 4: 1-3's day passed unsolved, so 1-4 is the day's level.
    fakes.clock.setLocal(2026, 3, 4, 8, 0, 0);
    daily->togglePuzzleIcon(true);
    EXPECT_TRUE(visible("dailyIcon"));
    daily->dailyButtonClicked();
    EXPECT_EQ(gsm().getUserLevel(), "1-4");
    // Left with the close button and opened again the same day: still 1-4.
    daily->backBtnClicked();
    EXPECT_EQ(gsm().userCategory(), UserInfo::DEF_CAT);
    EXPECT_TRUE(visible("dailyIcon"));
    daily->dailyButtonClicked();
    EXPECT_EQ(gsm().getUserLevel(), "1-4");
    EXPECT_EQ(gsm().getCoins(), AppMacros::DEFAULT_GAME_COINS + AppMacros::DAILY_PUZZLE_COINS);
}

TEST_F(DailyPuzzleTest, NoDailyLevelLeftSaysComingSoonAndConfirmingGoesBack) {
    gsm().updateCategory(UserInfo::DAILY_CAT);
    while (!gsm().getCurrentLevelWord().empty()) gsm().levelUp();
    gsm().reloadCategoryFromDisk();
    board.calls.clear();

    daily->dailyButtonClicked();
    ASSERT_EQ(fakes.dialogs.openCount(), 1u);
    EXPECT_EQ(fakes.dialogs.top()->title, "Coming Soon!");
    EXPECT_EQ(fakes.dialogs.top()->message, "New Daily Puzzles will be updated soon!.");
    EXPECT_EQ(fakes.dialogs.top()->labels(), std::vector<std::string>{"OK"});
    EXPECT_FALSE(visible("dailyIcon"));
    EXPECT_FALSE(visible("lblTimer"));
    EXPECT_TRUE(board.calls.empty()) << "the board keeps the player's own level";
    EXPECT_EQ(gsm().userCategory(), UserInfo::DAILY_CAT);
    fakes.dialogs.press(0);
    EXPECT_EQ(gsm().userCategory(), UserInfo::DEF_CAT);
}

TEST(DailyCountdown, HoursMinutesAndSecondsToMidnightWithoutLeadingZeros) {
    auto at = [](int h, int m, int s) { return DailyPuzzle::countdownText(DateTime::fromFields(2026, 3, 1, h, m, s, 60)); };
    EXPECT_EQ(at(21, 14, 5), "New Daily Puzzle will be in 2h 45m 54s");
    EXPECT_EQ(at(23, 59, 59), "New Daily Puzzle will be in 0h 0m 0s");
    EXPECT_EQ(at(0, 0, 0), "New Daily Puzzle will be in 23h 59m 59s");
}

} // namespace

namespace {

class TImerTest : public test::PanelTest {};

TEST_F(TImerTest, CountsDownFromItsFullTimeFiresOnceAndPausesTheGame) {
    Node* label = scene.root()->createChild("lblCount");
    auto* timer = label->addBehaviour<TImer>();
    timer->setParams({{"maxSeconds", 2}, {"time", 2.5}});
    int fired = 0;
    timer->onTimesUp.push_back([&] { ++fired; });
    step(0.1f);
    EXPECT_EQ(text("lblCount"), "2") << "2.5 rounds to even";
    step(1.0f);
    EXPECT_EQ(fired, 0) << "nothing runs before startTimer";
    timer->startTimer();
    step(0.6f);
    EXPECT_EQ(text("lblCount"), "1");
    timer->PauseOrResumeGame();
    EXPECT_EQ(engine().timeScale, 0.0f);
    timer->PauseOrResumeGame();
    EXPECT_EQ(engine().timeScale, 1.0f);
    step(2.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(text("lblCount"), "0");
    timer->resetNStopTimer();
    EXPECT_EQ(timer->time, 2.0f);
}

} // namespace
