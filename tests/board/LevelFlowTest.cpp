// The decisions between levels on their own: the reward, the interstitial's level count, the
// panel after the coin clip and the prompts of a new level.
#include <gtest/gtest.h>

#include "board/LevelFlow.hpp"
#include "core/AppMacros.hpp"
#include "core/UserInfo.hpp"

using namespace wl;

TEST(LevelFlow, RewardIsTwentyForTheVeryFirstLevelTenForADailyPuzzleElseTwo) {
    EXPECT_EQ(LevelFlow::levelReward("1-1", false, false), 20);
    EXPECT_EQ(LevelFlow::levelReward("1-1", false, true), 2);    // "1-1" of another category later on
    EXPECT_EQ(LevelFlow::levelReward("1-1", true, false), 10);
    EXPECT_EQ(LevelFlow::levelReward("3-7", true, true), 10);
    EXPECT_EQ(LevelFlow::levelReward("1-2", false, false), 2);
    EXPECT_FLOAT_EQ(LevelFlow::coinFlightTime(2), 1.3f);
    EXPECT_FLOAT_EQ(LevelFlow::coinFlightTime(10), 2.5f);
}

namespace {
struct AdCase {
    bool newPlayer, general;
    int main, sub, count;
    bool shown, endsNewPlayerRule;
};
} // namespace

TEST(LevelFlow, InterstitialLevelCount) {
    const AdCase cases[] = {
        // A new player in main level 1 of the general category: after 3 and 6 only.
        {true, true, 1, 1, 1, false, false}, {true, true, 1, 3, 2, true, false}, {true, true, 1, 4, 2, false, false},
        {true, true, 1, 6, 5, true, false},
        // From 1-7 on, in another main level or another category, the remote count decides.
        {true, true, 1, 7, 7, true, true}, {true, true, 2, 2, 2, true, true}, {true, false, 1, 3, 2, false, true},
        // -1 and 1: after every level; 2 after even sub-levels; 0 never.
        {false, true, 1, 5, -1, true, false}, {false, true, 1, 5, 1, true, false}, {false, true, 1, 5, 2, false, false},
        {false, true, 1, 4, 2, true, false}, {false, true, 1, 5, 0, false, false}, {false, true, 4, 9, 3, true, false},
    };
    for (const AdCase& c : cases) {
        LevelFlow::AdInputs in;
        in.newPlayer = c.newPlayer;
        in.generalCategory = c.general;
        in.mainLevel = c.main;
        in.subLevel = c.sub;
        in.adLevelCount = c.count;
        LevelFlow::AdDecision d = LevelFlow::AdLogicSecondary(in);
        EXPECT_EQ(d.show, c.shown) << c.main << "-" << c.sub << " count " << c.count << " new " << c.newPlayer;
        EXPECT_EQ(d.endNewPlayerRule, c.endsNewPlayerRule) << c.main << "-" << c.sub;
    }
}

TEST(LevelFlow, AfterTheCoinClipTheFirstMatchWins) {
    using A = LevelFlow::AfterLevel;
    struct Case { int stored, level; bool firstDone, quest; A want; };
    const Case cases[] = {
        {1, 2, false, true, A::MainLevelUp},      // a new main level beats everything
        {0, 2, false, true, A::CategoryMenu},     // nothing stored yet (fresh install): no level-up
        {2, 2, false, false, A::CategoryMenu},
        {3, 2, true, true, A::QuestMenu},         // a stored level above the current one is no level-up
        {2, 2, true, false, A::TreasureBoxCheck},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelFlow::afterLevelComplete({c.stored, c.level, c.firstDone, c.quest}), c.want) << c.stored << " " << c.level;
    EXPECT_TRUE(LevelFlow::treasureBoxFull(5, 5));
    EXPECT_FALSE(LevelFlow::treasureBoxFull(4, 5));
}

TEST(LevelFlow, PromptsOfANewLevel) {
    for (int sub : {5, 10, 15}) EXPECT_TRUE(LevelFlow::levelPrompts(sub, false, 0, false).rateUs) << sub;
    for (int sub : {1, 3, 6, 14}) EXPECT_FALSE(LevelFlow::levelPrompts(sub, false, 0, false).rateUs) << sub;
    EXPECT_TRUE(LevelFlow::levelPrompts(6, true, 0, false).rateUs);     // every third while testing
    EXPECT_FALSE(LevelFlow::levelPrompts(5, true, 0, false).rateUs);
    EXPECT_TRUE(LevelFlow::levelPrompts(1, false, 1, false).treasureHint);
    EXPECT_FALSE(LevelFlow::levelPrompts(1, false, 1, true).treasureHint);   // shown once only
    EXPECT_FALSE(LevelFlow::levelPrompts(1, false, 0, false).treasureHint);
}

TEST(LevelFlow, AFinishedCategoryHandsThePlayerOn) {
    EXPECT_EQ(LevelFlow::categoryAfterFinished(UserInfo::DEF_CAT), UserInfo::KID_CAT);
    EXPECT_EQ(LevelFlow::finishedCategoryMessage(UserInfo::DEF_CAT), AppMacros::ZOQ_LEVELS_COMPLETED_CAT_GEN);
    EXPECT_EQ(LevelFlow::categoryAfterFinished(UserInfo::KID_CAT), UserInfo::DEF_CAT);
    EXPECT_EQ(LevelFlow::finishedCategoryMessage(UserInfo::KID_CAT), AppMacros::ZOQ_LEVELS_COMPLETED_CAT_KID);
    for (int32_t quiet : {UserInfo::LOGO_CAT, UserInfo::DAILY_CAT}) {
        EXPECT_EQ(LevelFlow::categoryAfterFinished(quiet), UserInfo::DEF_CAT);
        EXPECT_EQ(LevelFlow::finishedCategoryMessage(quiet), "");
    }
}
