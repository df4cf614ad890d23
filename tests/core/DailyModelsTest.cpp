// The daily puzzle's stored day and the daily reward calendar: their date rules and records.
#include <gtest/gtest.h>

#include "core/CoreFixture.hpp"
#include "core/DailyPuzzleModel.hpp"
#include "core/DailyRewardModel.hpp"

namespace wl::test {
namespace {

DateTime local(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) { return DateTime::fromFields(y, mo, d, h, mi, s, 60); }

TEST(CalendarDays, WholeDaysBetweenLocalDatesAcrossMonthAndYearEnds) {
    struct Case { DateTime from, to; int64_t days; } cases[] = {
        {local(2026, 12, 31, 23, 59, 59), local(2027, 1, 1, 0, 0, 0), 1},
        {local(2026, 5, 15), local(2026, 6, 10), 26},
        {local(2026, 1, 31), local(2026, 2, 1), 1},
        {local(2028, 2, 28), local(2028, 3, 1), 2},          // a leap year
        {local(2026, 3, 1, 0, 0, 0), local(2026, 3, 1, 23, 59, 59), 0},
        {local(2026, 3, 2), local(2026, 3, 1), -1},
    };
    for (auto& c : cases) EXPECT_EQ(c.to.calendarDaysSince(c.from), c.days) << c.from.toIso8601() << " -> " << c.to.toIso8601();
    // The other date is read at this one's offset: 23:30 UTC on 1 March is 2 March at +01:00.
    EXPECT_EQ(local(2026, 3, 2, 8).calendarDaysSince(DateTime::fromFields(2026, 3, 1, 23, 30, 0, 0)), 0);
}

class DailyPuzzleModelTest : public CoreTest {};

TEST_F(DailyPuzzleModelTest, NewDayExpiresAtTheComingMidnightAndEveryChangeIsSaved) {
    EXPECT_FALSE(DailyPuzzleModel::getPuzzleInfo());
    DailyPuzzleModel m(local(2026, 3, 1, 21, 14, 5));
    EXPECT_EQ(m.expireTime(), local(2026, 3, 2, 0, 0, 0));
    EXPECT_EQ(m.level(), "1-0");
    EXPECT_EQ(m.puzzleDonCount(), 0);
    EXPECT_FALSE(DailyPuzzleModel::getPuzzleInfo()) << "the constructor saves nothing";
    ASSERT_TRUE(DailyPuzzleModel::savePuzzleInfo(m));

    m.updatePuzzleTime(m.expireTime());
    m.updateLevel("1-3");
    auto loaded = DailyPuzzleModel::getPuzzleInfo();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->puzzleTime(), local(2026, 3, 2, 0, 0, 0));
    EXPECT_EQ(loaded->expireTime(), local(2026, 3, 3, 0, 0, 0));
    EXPECT_EQ(loaded->puzzleDonCount(), 1);
    EXPECT_EQ(loaded->level(), "1-3");
    // Open on the 2nd, done on the 1st (two days ahead), rolled on the 3rd, long gone on the 5th.
    EXPECT_EQ(loaded->daysUntilExpiry(local(2026, 3, 2, 23, 59, 59)), 1);
    EXPECT_EQ(loaded->daysUntilExpiry(local(2026, 3, 1)), 2);
    EXPECT_EQ(loaded->daysUntilExpiry(local(2026, 3, 3, 0, 0, 0)), 0);
    EXPECT_LT(loaded->daysUntilExpiry(local(2026, 3, 5)), 0);
}

TEST_F(DailyPuzzleModelTest, UnreadableRecordIsNoRecord) {
    fakes.prefs.setText(DailyPuzzleModel::kPrefsKey, "bm90IGEgcmVjb3Jk");
    EXPECT_FALSE(DailyPuzzleModel::getPuzzleInfo());
    EXPECT_FALSE(fakes.prefs.exists(DailyPuzzleModel::kPrefsKey));
}

class DailyRewardModelTest : public CoreTest {
protected:
    static DailyRewardModel calendarEndingOn(const DateTime& newest, int days = 1) {
        DailyRewardModel m;
        for (int d = 1; d <= days; ++d)
            m.rewardsArray[d] = {d, newest.addDays(d - days), d == days ? RewardState::availableToClaim : RewardState::claimed};
        return m;
    }
};

TEST_F(DailyRewardModelTest, ClaimableOnlyTheDayAfterTheNewestEntryResetAfterTwoOrMore) {
    struct Case { DateTime newest, today; bool claimable, reset; RewardState listed; } cases[] = {
        {local(2026, 3, 1), local(2026, 3, 1, 23, 59), false, false, RewardState::availableToClaim},
        {local(2026, 3, 1, 23, 59), local(2026, 3, 2, 0, 1), true, false, RewardState::ReadyToClaim},
        {local(2026, 12, 31), local(2027, 1, 1), true, false, RewardState::ReadyToClaim},
        {local(2026, 1, 31), local(2026, 2, 1), true, false, RewardState::ReadyToClaim},
        {local(2026, 2, 28), local(2026, 3, 1), true, false, RewardState::ReadyToClaim},
        {local(2026, 12, 31), local(2027, 1, 2), false, true, RewardState::disabled},
        {local(2026, 5, 15), local(2026, 6, 10), false, true, RewardState::disabled},   // not "one month on"
        {local(2026, 5, 15), local(2026, 6, 16), false, true, RewardState::disabled},
        {local(2026, 3, 3), local(2026, 3, 1), false, false, RewardState::availableToClaim},   // the clock went back
    };
    for (auto& c : cases) {
        DailyRewardModel m = calendarEndingOn(c.newest, 3);
        SCOPED_TRACE(c.newest.toIso8601() + " -> " + c.today.toIso8601());
        EXPECT_EQ(m.isClaimable(c.today), c.claimable);
        EXPECT_EQ(m.needsReset(c.today), c.reset);
        EXPECT_EQ(DailyRewardModel::listingState(*m.last(), c.today), c.listed);
        EXPECT_EQ(DailyRewardModel::listingState(m.rewardsArray[1], c.today), RewardState::claimed);
    }
    EXPECT_FALSE(DailyRewardModel{}.isClaimable(local(2026, 3, 1)));
}

TEST_F(DailyRewardModelTest, EntriesAddAndResetUnderOneKeyAndReadBackStrictly) {
    EXPECT_FALSE(DailyRewardModel::load());
    DailyRewardModel m;
    m.resetReward(local(2026, 3, 1));
    m.last()->rewardState = RewardState::claimed;
    m.addTodayEntryInRewards(local(2026, 3, 2), RewardState::availableToClaim);
    auto loaded = DailyRewardModel::load();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->count(), 2);
    EXPECT_EQ(loaded->rewardsArray.at(1).rewardState, RewardState::claimed);
    EXPECT_EQ(loaded->last()->day, 2);
    EXPECT_EQ(loaded->last()->date, local(2026, 3, 2));
    EXPECT_EQ(DailyRewardModel::rewardOf(loaded->last()->day), 10);

    loaded->resetReward(local(2026, 3, 9));
    loaded = DailyRewardModel::load();
    ASSERT_EQ(loaded->count(), 1);
    EXPECT_EQ(loaded->last()->rewardState, RewardState::availableToClaim);

    // A calendar whose days are not 1 .. count is not a calendar.
    DailyRewardModel gap;
    gap.rewardsArray[1] = {1, local(2026, 3, 1), RewardState::claimed};
    gap.rewardsArray[3] = {3, local(2026, 3, 2), RewardState::availableToClaim};
    gap.save();
    EXPECT_FALSE(DailyRewardModel::load());
}

} // namespace
} // namespace wl::test
