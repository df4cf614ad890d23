#include <gtest/gtest.h>

#include <limits>

#include "CoreFixture.hpp"
#include "core/GameEvents.hpp"
#include "core/ZOQUtill.hpp"

using namespace wl;
using GameState = wl::test::CoreTest;

namespace {
void put(const std::string& key, const std::string& value) { ZOQUtill::saveEncryptedValue(key, value); }
} // namespace

TEST_F(GameState, NoRecordBeforeLoading) {
    EXPECT_EQ(gsm().getCoins(), 0);
    EXPECT_EQ(gsm().getLevel(), 0);
    EXPECT_EQ(gsm().getUserLevel(), "");
    EXPECT_FALSE(gsm().deductCoins(0));
    gsm().addCoins(5);
    gsm().levelUp();
    EXPECT_EQ(gsm().user(), nullptr);
    EXPECT_TRUE(fakes.prefs.keys().empty());
}

TEST_F(GameState, FirstStartCreatesAndSavesTheDefaultState) {
    gsm().loadGame();
    const UserInfo* u = gsm().user();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(gsm().getCoins(), 100);
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(u->levelIdOf(c), "1-1");
    EXPECT_EQ(gsm().userCategory(), UserInfo::DEF_CAT);
    EXPECT_TRUE(gsm().shouldShowAds());
    EXPECT_FALSE(gsm().isFreeSolveUsed());
    EXPECT_EQ(fakes.prefs.getText("value"), ZOQUtill::base64Encode("100"));
    EXPECT_EQ(fakes.prefs.getInt("firstRun"), 1);
    EXPECT_EQ(stored("mlvalue"), "1");
    EXPECT_EQ(stored("slvalue"), "1");
    EXPECT_EQ(stored("avalue"), "1");
    EXPECT_EQ(stored("freeSolve"), "0");
    EXPECT_EQ(stored("catZOQ"), "0");
    EXPECT_EQ(fakes.prefs.durable().count("firstRun"), 1u);

    // A second start reads the same state back.
    auto& again = restart();
    EXPECT_EQ(again.getCoins(), 100);
    EXPECT_EQ(again.getUserLevel(), "1-1");
    EXPECT_FALSE(again.isFreeSolveUsed());
    EXPECT_TRUE(again.shouldShowAds());
}

TEST_F(GameState, SaveGameWritesItsKeysInOrderInOneCommit) {
    gsm().loadGame();
    fakes.prefs.resetFlushCount();
    fakes.prefs.clearWriteLog();
    gsm().saveGame();
    std::vector<std::string> order{"value", "avalue", "svalue", "fvalue", "tvalue", "evalue", "mlvalue", "slvalue",
                                   "scvalue", "freeSolve", "free1stPic", "free2ndPic", "freeExpose", "freeRemove",
                                   "adCount", "adIndicatorS", "catZOQ"};
    EXPECT_EQ(fakes.prefs.writeLog(), order);
    EXPECT_EQ(fakes.prefs.flushCount(), 1);
}

TEST_F(GameState, CoinsRules) {
    gsm().loadGame();
    gsm().addCoins(-31);            // 100 -> 69 is not possible this way
    EXPECT_EQ(gsm().getCoins(), 100);
    ASSERT_TRUE(gsm().deductCoins(31));
    EXPECT_EQ(gsm().getCoins(), 69);

    fakes.prefs.clearWriteLog();
    EXPECT_FALSE(gsm().deductCoins(70));
    EXPECT_EQ(gsm().getCoins(), 69);
    EXPECT_TRUE(fakes.prefs.writeLog().empty());
    EXPECT_FALSE(gsm().deductCoins(-5));           // a negative price is not "paid"
    EXPECT_TRUE(fakes.prefs.writeLog().empty());

    gsm().addCoins(1);
    EXPECT_TRUE(gsm().deductCoins(70));
    EXPECT_EQ(gsm().getCoins(), 0);
    EXPECT_EQ(stored("value"), "0");

    fakes.prefs.clearWriteLog();
    gsm().addCoins(0);
    gsm().addCoins(-5);
    EXPECT_EQ(gsm().getCoins(), 0);
    EXPECT_EQ(fakes.prefs.writeLog(), (std::vector<std::string>{"value", "value"}));
}

TEST_F(GameState, EveryChangeSurvivesTheAppBeingKilled) {
    loadCatalogue();
    gsm().loadGame();
    gsm().addCoins(23);
    gsm().levelUp();
    gsm().freeExposeUsed();
    gsm().setSoundMute(true);
    gsm().setFreeAdCount(7);
    gsm().setVideoAdWatched(false);           // any value marks it
    gsm().firstLevelDone();
    gsm().cache.letterTapped("A", 3);
    fakes.prefs.crash();

    auto& g = restart();
    EXPECT_EQ(g.getCoins(), 123);
    EXPECT_EQ(g.getUserLevel(), "1-2");
    EXPECT_TRUE(g.isFreeExposeUsed());
    EXPECT_TRUE(g.isSoundMute());
    EXPECT_EQ(g.freeAdCount(), 7);
    EXPECT_TRUE(g.videoAdWatched());
    EXPECT_TRUE(g.isFirstLevelDone());
    EXPECT_EQ(g.cache.otherLetters(), std::vector<std::string>{"A3"});
}

TEST_F(GameState, CategoriesKeepTheirOwnLevels) {
    loadCatalogue();
    gsm().loadGame();
    gsm().updateCategory(UserInfo::KID_CAT);
    gsm().loadCache();
    for (int i = 0; i < 9; ++i) gsm().levelUp();
    EXPECT_EQ(gsm().getUserLevel(), "1-10");
    gsm().levelUp();
    EXPECT_EQ(gsm().getUserLevel(), "2-1");
    EXPECT_EQ(stored("svlZOQCat"), "2");      // the kids main level
    EXPECT_EQ(stored("mvlZOQCat"), "1");      // the kids sub-level
    EXPECT_EQ(stored("mlvalue"), "1");
    EXPECT_EQ(stored("slvalue"), "1");
    EXPECT_EQ(gsm().getCurrentLevelWord(), "");   // kids main level 2 is not in the small catalogue

    // A full save while kids is played keeps the general level in the general keys.
    gsm().saveGame();
    EXPECT_EQ(stored("mlvalue"), "1");
    EXPECT_EQ(stored("slvalue"), "1");
    auto& g = restart();
    EXPECT_EQ(g.userCategory(), UserInfo::KID_CAT);
    EXPECT_EQ(g.user()->levelIdOf(UserInfo::DEF_CAT), "1-1");
    EXPECT_EQ(g.getUserLevel(), "2-1");
}

TEST_F(GameState, DailyCategoryIsNeverTheSavedOne) {
    loadCatalogue();
    gsm().loadGame();
    gsm().updateCategory(UserInfo::LOGO_CAT);
    gsm().updateCategory(UserInfo::DAILY_CAT);
    EXPECT_EQ(gsm().userCategory(), UserInfo::DAILY_CAT);
    EXPECT_EQ(gsm().getCurrentLevelWord(), "lifetime");
    gsm().levelUp();
    EXPECT_EQ(stored("dailyZOMQCat"), "1");
    EXPECT_EQ(stored("dailyZOQSCat"), "2");
    gsm().saveGame();
    EXPECT_EQ(stored("catZOQ"), "2");
    EXPECT_EQ(restart().userCategory(), UserInfo::LOGO_CAT);
    EXPECT_EQ(gsm().user()->levelIdOf(UserInfo::DAILY_CAT), "1-2");

    gsm().updateCategory(UserInfo::DAILY_CAT);
    gsm().reloadCategoryFromDisk();
    EXPECT_EQ(gsm().userCategory(), UserInfo::LOGO_CAT);
    gsm().updateCategory(9);                  // not a category: ignored
    EXPECT_EQ(gsm().userCategory(), UserInfo::LOGO_CAT);
    EXPECT_EQ(stored("catZOQ"), "2");
}

TEST_F(GameState, LevelUpClearsTheCacheOfThatCategory) {
    loadCatalogue();
    gsm().loadGame();
    gsm().cache.letterExposed("r", 1);
    gsm().cache.exposeLtrUsed();
    gsm().levelUp();
    EXPECT_TRUE(gsm().cache.exposeLetters().empty());
    EXPECT_FALSE(gsm().cache.hintExposeUsed());
    EXPECT_EQ(stored("hexpoo0"), "0");
}

TEST_F(GameState, StreakAndOneTimeMarks) {
    gsm().loadGame();
    gsm().setSolveCount(5);
    EXPECT_EQ(stored("scvalue"), "5");
    gsm().setSolveCount(-1);
    EXPECT_EQ(gsm().solveCount(), 5);
    EXPECT_EQ(stored("scvalue"), "5");

    gsm().setSolveHintUsed(true);
    gsm().setExposeHintUsed(false);
    gsm().setSolveWOH15(false);
    EXPECT_TRUE(gsm().solveHintUsed());
    EXPECT_TRUE(gsm().exposeHintUsed());
    EXPECT_EQ(stored("SolveU"), "1");
    EXPECT_EQ(stored("ExposeU"), "1");
    EXPECT_EQ(stored("solveH15"), "1");
    auto& g = restart();
    EXPECT_EQ(g.solveCount(), 5);
    EXPECT_TRUE(g.solveHintUsed());
    EXPECT_TRUE(g.solveWOH15());
    EXPECT_FALSE(g.removeHintUsed());
}

TEST_F(GameState, StreaksOfFiveTenAndFifteenReportTheirAchievement) {
    gsm().loadGame();
    std::vector<int> reported;
    {
        auto streaks = gameEvents().listen<HintFreeStreak>([&](const HintFreeStreak& e) { reported.push_back(e.solves); });
        for (int v : {1, 4, 5, 6, 0, 9, 10, -10, 11, 15, 16, 20, 30, 5}) gsm().setSolveCount(v);
    }
    EXPECT_EQ(reported, (std::vector<int>{5, 10, 15, 5}));
    gsm().setSolveCount(10);                  // nobody listening: the streak is still kept
    EXPECT_EQ(stored("scvalue"), "10");
    EXPECT_EQ(reported.size(), 4u);
}

TEST_F(GameState, AdAfterEveryLevelNeedsTheRemoteLevel) {
    loadCatalogue();
    gsm().loadGame();
    ZOQRemoteSettings::shared().adLevel = 20;
    put("mlvalue", "2");
    auto& g = restart();
    EXPECT_EQ(g.completedLevelCount(), 10);
    EXPECT_FALSE(g.shouldShowAdAfterEveryLevel());
    put("mlvalue", "3");
    auto& h = restart();
    EXPECT_EQ(h.completedLevelCount(), 20);
    EXPECT_TRUE(h.shouldShowAdAfterEveryLevel());
    ZOQRemoteSettings::shared().adLevel = 0;
    h.updateAdAfterEveryLevel();
    EXPECT_FALSE(h.shouldShowAdAfterEveryLevel());

    put("svlZOQCat", "2");
    put("mvlZOQCat", "4");
    put("logoZOQSCat", "3");
    EXPECT_EQ(restart().completedLevelCount(), 20 + 10 + 3 + 2);

    // Level numbers as large as the store allows: the count tops out instead of wrapping round.
    for (const char* key : {"mlvalue", "svlZOQCat", "logoZOQMCat", "dailyZOMQCat"}) put(key, "2147483647");
    put("slvalue", "2147483647");
    ZOQRemoteSettings::shared().adLevel = 5;
    auto& big = restart();
    EXPECT_EQ(big.completedLevelCount(), std::numeric_limits<int>::max());
    EXPECT_TRUE(big.shouldShowAdAfterEveryLevel());
}

TEST_F(GameState, RewardsTutorialAndDailyClaims) {
    gsm().loadGame();
    EXPECT_FALSE(gsm().isFbSharedForCoins());
    gsm().setFbSharedForCoinsDone();
    gsm().setFeedbackSentForCoinsDone();
    EXPECT_EQ(stored("fvalue"), "1");
    EXPECT_EQ(stored("evalue"), "1");
    EXPECT_FALSE(gsm().isTutorialCompleted());
    gsm().markTutorialDone();
    EXPECT_EQ(stored("stValue"), "anyvalue-DoesntMatter");
    EXPECT_TRUE(gsm().isTutorialCompleted());
    // The highest calendar day ever claimed: never lowered, so neither quest closes again.
    gsm().setDailyRewardClaimed(1);
    EXPECT_TRUE(gsm().isDailyRewardClaimed());
    EXPECT_FALSE(gsm().isDailyRewardClaimedConnsective5Days());
    gsm().setDailyRewardClaimed(5);
    EXPECT_TRUE(gsm().isDailyRewardClaimed());
    EXPECT_TRUE(gsm().isDailyRewardClaimedConnsective5Days());
    gsm().setDailyRewardClaimed(1);
    EXPECT_EQ(stored("gkdr"), "5");
    EXPECT_TRUE(gsm().isDailyRewardClaimedConnsective5Days());
    gsm().adIndicatorShown();
    EXPECT_TRUE(restart().adIndicator());
    EXPECT_TRUE(gsm().isFbSharedForCoins());
    EXPECT_FALSE(gsm().isTwitterSharedForCoins());
}

// ---- stored data that the game did not write ---------------------------------------------------

TEST_F(GameState, UnreadableStoredNumbersGetDefinedValues) {
    gsm().loadGame();
    auto coins = [] { return std::to_string(GameStateManager::Instance().getCoins()); };
    auto general = [] { return GameStateManager::Instance().user()->levelIdOf(UserInfo::DEF_CAT); };
    auto kids = [] { return GameStateManager::Instance().user()->levelIdOf(UserInfo::KID_CAT); };
    auto cat = [] { return std::to_string(GameStateManager::Instance().userCategory()); };
    auto ads = [] { return std::to_string(GameStateManager::Instance().freeAdCount()); };
    auto streak = [] { return std::to_string(GameStateManager::Instance().solveCount()); };
    struct Row { const char* key; const char* value; std::function<std::string()> read; std::string expect; };
    std::vector<Row> rows{
        {"value", "3000000000", coins, "3000000000"},                    // above 32 bits: kept whole
        {"value", "99999999999999999999999", coins, std::to_string(std::numeric_limits<int64_t>::max())},
        {"value", "-5", coins, "0"},
        {"value", "12abc", coins, "100"},
        {"value", " 12", coins, "100"},
        {"value", "", coins, "100"},
        {"mlvalue", "0", general, "1-1"},
        {"mlvalue", "-3", general, "1-1"},
        {"mlvalue", "007", general, "7-1"},
        {"mlvalue", "x", general, "1-1"},
        {"mlvalue", "3000000000", general, "1-1"},
        {"svlZOQCat", "4", kids, "4-1"},
        {"catZOQ", "7", cat, "0"},
        {"catZOQ", "3", cat, "0"},
        {"catZOQ", "1", cat, "1"},
        {"adCount", "-4", ads, "0"},
        {"adCount", "9999999999", ads, "2147483647"},
        {"scvalue", "-2", streak, "0"},
        {"scvalue", "two", streak, "0"},
    };
    for (auto& r : rows) {
        gsm().saveGame();
        put("mlvalue", "1");
        put("slvalue", "1");
        put("catZOQ", "0");
        put(r.key, r.value);
        restart();
        EXPECT_EQ(r.read(), r.expect) << r.key << "=" << r.value;
    }
    // Not Base64 at all, and Base64 of bytes that are not UTF-8.
    fakes.prefs.setText("value", "100!");
    restart();
    EXPECT_EQ(gsm().getCoins(), 100);
    fakes.prefs.setText("value", ZOQUtill::base64Encode("\xFF" "50"));
    restart();
    EXPECT_EQ(gsm().getCoins(), 100);
    // An integer where a text belongs reads as missing too.
    fakes.prefs.setInt("freeSolve", 0);
    EXPECT_TRUE(restart().isFreeSolveUsed());
}

TEST_F(GameState, MissingFreeHintKeysMeanUsedUp) {
    gsm().loadGame();
    fakes.prefs.remove("freeSolve");
    fakes.prefs.remove("free2ndPic");
    auto& g = restart();
    EXPECT_TRUE(g.isFreeSolveUsed());
    EXPECT_TRUE(g.isFree2ndPicUsed());
    EXPECT_FALSE(g.isFreeExposeUsed());
}

TEST_F(GameState, LostFirstRunMarkerKeepsSavedProgress) {
    gsm().loadGame();
    gsm().addCoins(400);
    fakes.prefs.remove("firstRun");
    EXPECT_EQ(restart().getCoins(), 500);
    EXPECT_EQ(fakes.prefs.getInt("firstRun"), 1);
}

// ---- the one-time conversion of the older record --------------------------------------------

class Conversion : public GameState {
protected:
    Conversion() {
        fakes.system.versionText = "1.01";
        fakes.prefs.setInt("firstRun", 1);
    }
};

TEST_F(Conversion, ConvertsOnceFromTheOlderRecord) {
    loadCatalogue();
    put("uInfo", R"({"coins":250,"user_level":"6-4","isFbShared":true,"isTwitterShared":false,)"
                 R"("isFeedbackSent":false,"isSoundMute":false,"shouldShowAds":true,"catZOQ":1})");
    put("svlZOQCat", "3");
    gsm().loadGame();
    EXPECT_EQ(gsm().getCoins(), 250);
    EXPECT_EQ(gsm().user()->levelIdOf(UserInfo::DEF_CAT), "6-4");
    EXPECT_EQ(gsm().user()->levelIdOf(UserInfo::KID_CAT), "1-1");
    EXPECT_EQ(gsm().userCategory(), UserInfo::KID_CAT);
    EXPECT_EQ(stored("mlvalue"), "6");
    EXPECT_EQ(stored("slvalue"), "4");
    EXPECT_EQ(stored("catZOQ"), "1");
    EXPECT_EQ(fakes.prefs.getInt("1.01"), 1);
    EXPECT_TRUE(fakes.prefs.exists("uInfo"));

    gsm().addCoins(5);
    EXPECT_EQ(restart().getCoins(), 255);     // per key from now on
}

TEST_F(Conversion, OldRecordWithoutTheFirstRunMarkerIsConvertedAtOnce) {
    fakes.prefs.remove("firstRun");
    put("uInfo", R"({"coins":880,"user_level":"9-2","isFbShared":false,"isTwitterShared":false,)"
                 R"("isFeedbackSent":false,"isSoundMute":true,"shouldShowAds":true})");
    gsm().loadGame();
    EXPECT_EQ(gsm().getCoins(), 880);
    EXPECT_EQ(gsm().getUserLevel(), "9-2");
    EXPECT_TRUE(gsm().isSoundMute());
    EXPECT_EQ(fakes.prefs.getInt("firstRun"), 1);
    EXPECT_EQ(fakes.prefs.getInt("1.01"), 1);
    EXPECT_EQ(restart().getCoins(), 880);

    // Once converted, a lost marker with nothing saved per key is a new player again.
    fakes.prefs.clear();
    fakes.prefs.setInt("1.01", 1);
    put("uInfo", R"({"coins":880})");
    restart();
    EXPECT_EQ(gsm().getCoins(), 100);
}

TEST_F(Conversion, EmptyOrDamagedOldRecordKeepsProgressSavedPerKey) {
    for (const char* old : {"", "bm90IGpzb24=" /* "not json" */, "!!!"}) {
        fakes.prefs.clear();
        fakes.prefs.setInt("firstRun", 1);
        put("value", "640");
        put("mlvalue", "12");
        put("slvalue", "3");
        fakes.prefs.setText("uInfo", old);
        restart();
        EXPECT_EQ(gsm().getCoins(), 640) << old;
        EXPECT_EQ(gsm().getUserLevel(), "12-3") << old;
        EXPECT_EQ(fakes.prefs.getInt("1.01"), 1) << old;
    }
    // With nothing saved at all, a new state begins.
    fakes.prefs.clear();
    fakes.prefs.setInt("firstRun", 1);
    restart();
    EXPECT_EQ(gsm().getCoins(), 100);
    EXPECT_EQ(stored("value"), "100");
}
