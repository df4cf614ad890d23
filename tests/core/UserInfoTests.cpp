/*
 * Checks the rules of the player record: levels, coins and the conversion of an older saved form.
 * A level is a text "main-sub" kept separately for each category, and the chosen category decides
 * which one userLevel, setUserLevel and levelUp work on. Invalid input is mostly ignored or
 * replaced by a defined value rather than reported. Most tests need only a UserInfo object;
 * levelUp also needs the catalogue, which tells where a main level ends.
 */
#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "core/UserInfo.hpp"

using namespace wl;
using UserInfoTest = wl::test::CoreTest;

namespace {
// Builds a player with 50 coins whose general level is the given text, even when another category
// is chosen. The other categories start at "1-1". The constructor takes its flags by position, so
// their order matters.
UserInfo playerAt(const std::string& general, int cat = UserInfo::DEF_CAT) {
    return UserInfo(50, general, true, false, false, false, false, false, false, false, false, false, 0, false, cat);
}
} // namespace

TEST(UserInfoLevels, QueriesOnLevelIds) {
    struct Case { const char* id; int main, sub, mainCount, subCount; };
    // The counts are one less than the level numbers: "12-10" gives 11 and 9. A sub level of 0
    // counts as 0, not -1. A text that is not two plain numbers around one dash gives -1 for all
    // four, and so does 99999999999, which is too large for an int.
    for (auto c : {Case{"1-1", 1, 1, 0, 0}, Case{"12-10", 12, 10, 11, 9}, Case{"3-0", 3, 0, 2, 0},
                   Case{"7", -1, -1, -1, -1}, Case{"-1", -1, -1, -1, -1}, Case{"", -1, -1, -1, -1},
                   Case{"a-b", -1, -1, -1, -1}, Case{"2-", -1, -1, -1, -1}, Case{"1--2", -1, -1, -1, -1},
                   Case{"99999999999-1", -1, -1, -1, -1}}) {
        UserInfo u = playerAt(c.id);
        EXPECT_EQ(u.getLevel(), c.main) << c.id;
        EXPECT_EQ(u.getSubLevel(), c.sub) << c.id;
        EXPECT_EQ(u.getMainLevelCount(UserInfo::DEF_CAT), c.mainCount) << c.id;
        EXPECT_EQ(u.getSubLevelCount(UserInfo::DEF_CAT), c.subCount) << c.id;
    }
    UserInfo u = playerAt("1-1");
    // The level itself is valid here; the -1 comes from category ids that do not exist.
    EXPECT_EQ(u.getMainLevel(4), -1);
    EXPECT_EQ(u.getSubLevel(-1), -1);
    EXPECT_EQ(u.getMainLevelCount(7), -1);
    EXPECT_EQ(u.getSubLevelCount(4), -1);
}

TEST(UserInfoLevels, CurrentLevelFollowsTheCategory) {
    UserInfo u = playerAt("4-2", UserInfo::KID_CAT);
    EXPECT_EQ(u.userLevel(), "1-1");
    // Writes only the level of the chosen category, kids in this case; the general "4-2" must
    // survive.
    u.setUserLevel("2-3");
    EXPECT_EQ(u.levelIdOf(UserInfo::KID_CAT), "2-3");
    EXPECT_EQ(u.levelIdOf(UserInfo::DEF_CAT), "4-2");
    u.setCategoryId(9);
    EXPECT_EQ(u.userLevel(), "4-2");          // unknown categories read the general level
    u.setUserLevel("8-8");                    // and change nothing
    EXPECT_EQ(u.levelIdOf(UserInfo::DEF_CAT), "4-2");
    // These setters name their category themselves, so they work although the chosen one is
    // unknown. They take the main and sub parts separately and join them: "5" and "6" become
    // "5-6".
    u.setLogoLevle("5", "6");
    u.setDailyLevel("2", "1");
    EXPECT_EQ(u.levelIdOf(UserInfo::LOGO_CAT), "5-6");
    EXPECT_EQ(u.levelIdOf(UserInfo::DAILY_CAT), "2-1");
}

TEST(UserInfoCoins, NeverNegativeNeverOverflows) {
    // A negative starting amount becomes 0, whereas setCoins(-1) further down is ignored and keeps
    // the old amount.
    UserInfo neg(-5, "1-1", true, false, false, false, false, false, false, false, false, false, 0, false, 0);
    EXPECT_EQ(neg.coins(), 0);
    UserInfo u = playerAt("1-1");
    u.addCoins(0);
    u.addCoins(-3);
    EXPECT_EQ(u.coins(), 50);
    // A deduction larger than the balance is refused as a whole: 51 from 50 leaves 50, not 0.
    // Exactly 50 is allowed.
    u.deductCoins(51);
    EXPECT_EQ(u.coins(), 50);
    u.deductCoins(50);
    EXPECT_EQ(u.coins(), 0);
    // One below the largest value, so adding 2 would overflow. The addition is refused entirely
    // instead of stopping at the maximum.
    u.setCoins(std::numeric_limits<int64_t>::max() - 1);
    u.addCoins(2);
    EXPECT_EQ(u.coins(), std::numeric_limits<int64_t>::max() - 1);
    u.setCoins(-1);
    EXPECT_EQ(u.coins(), std::numeric_limits<int64_t>::max() - 1);
}

TEST_F(UserInfoTest, LevelUpFollowsTheCatalogue) {
    // Has to come before levelUp, which looks up whether a further sub level exists. Main levels
    // differ in length: general 2 ends at 10, so "2-10" goes to "3-1", while kids 11 already ends
    // at 4.
    loadCatalogue();
    struct Case { const char* from; int cat; const char* to; };
    for (auto c : {Case{"1-1", UserInfo::DEF_CAT, "1-2"}, Case{"2-10", UserInfo::DEF_CAT, "3-1"},
                   Case{"29-8", UserInfo::DEF_CAT, "30-1"},    // its ninth entry is filed as "28-9"
                   Case{"40-10", UserInfo::DEF_CAT, "41-1"}, Case{"11-4", UserInfo::KID_CAT, "12-1"},
                   Case{"1-9", UserInfo::KID_CAT, "1-10"}, Case{"5-8", UserInfo::LOGO_CAT, "5-9"}}) {
        UserInfo u = playerAt("1-1", c.cat);
        // playerAt sets only the general level, so the starting point for kids and logo cases is
        // written here, into the chosen category.
        u.setUserLevel(c.from);
        u.levelUp();
        EXPECT_EQ(u.userLevel(), c.to) << c.from << " in " << c.cat;
    }
    // A level that cannot be read is left as it is, not set back to "1-1".
    UserInfo broken = playerAt("oops");
    broken.levelUp();
    EXPECT_EQ(broken.userLevel(), "oops");
}

TEST(UserInfoOldForm, ConvertsTheOlderJsonRecord) {
    // The older form has a single user_level and no level per category, so only the general level
    // is filled and the others begin at "1-1".
    UserInfo u(nlohmann::json{{"coins", 345}, {"user_level", "7-3"}, {"isFbShared", true}, {"isTwitterShared", false},
                              {"isFeedbackSent", true}, {"isSoundMute", true}, {"shouldShowAds", false}, {"adCount", 4},
                              {"adIndicatorS", true}, {"freeRemove", false}, {"catZOQ", 1}});
    EXPECT_EQ(u.coins(), 345);
    EXPECT_EQ(u.levelIdOf(UserInfo::DEF_CAT), "7-3");   // lands in general although kids is the category
    EXPECT_EQ(u.categoryId(), UserInfo::KID_CAT);
    EXPECT_EQ(u.userLevel(), "1-1");
    EXPECT_EQ(u.levelIdOf(UserInfo::LOGO_CAT), "1-1");
    EXPECT_EQ(u.levelIdOf(UserInfo::DAILY_CAT), "1-1");
    EXPECT_TRUE(u.isFbShared());
    EXPECT_FALSE(u.isTwitterShared());
    EXPECT_TRUE(u.isFeedbackSent());
    EXPECT_TRUE(u.isSoundMute());
    EXPECT_FALSE(u.shouldShowAds());
    EXPECT_EQ(u.freeAdCount(), 4);
    EXPECT_TRUE(u.adIndicator());
    // freeRemove is present and false, so this hint is still available. The two hints without a
    // member count as used, so converting an old record does not hand out new free ones.
    EXPECT_FALSE(u.isFreeHintRemoveUsed());
    EXPECT_TRUE(u.isFreeHintSolveUsed());      // absent: used up
    EXPECT_TRUE(u.isFreeHint2ndPicUsed());
    EXPECT_FALSE(u.isFirstLevelDone());
    EXPECT_EQ(u.solveCount, 0);
}

TEST(UserInfoOldForm, MissingOrWrongMembersGetDefinedValues) {
    UserInfo empty(nlohmann::json::object());
    EXPECT_EQ(empty.coins(), 100);
    EXPECT_EQ(empty.levelIdOf(UserInfo::DEF_CAT), "1-1");
    EXPECT_TRUE(empty.shouldShowAds());
    EXPECT_FALSE(empty.isFbShared());
    EXPECT_EQ(empty.categoryId(), UserInfo::DEF_CAT);

    // Values are converted where possible: the text "80" gives 80 coins and the number 1 counts as
    // true. Otherwise a fallback applies: a negative adCount becomes 0, "nope" leaves ads on, and
    // the unreadable level becomes "1-1".
    UserInfo odd(nlohmann::json{{"coins", "80"}, {"user_level", "07-x"}, {"adCount", -3}, {"catZOQ", 3},
                                {"isSoundMute", 1}, {"shouldShowAds", "nope"}});
    EXPECT_EQ(odd.coins(), 80);
    EXPECT_EQ(odd.levelIdOf(UserInfo::DEF_CAT), "1-1");
    EXPECT_EQ(odd.freeAdCount(), 0);
    EXPECT_EQ(odd.categoryId(), UserInfo::DEF_CAT);
    EXPECT_TRUE(odd.isSoundMute());
    EXPECT_TRUE(odd.shouldShowAds());

    EXPECT_EQ(UserInfo(nlohmann::json{{"coins", -9}}).coins(), 0);
    // Larger than a 32-bit integer can hold, so the coins must be read as 64-bit.
    EXPECT_EQ(UserInfo(nlohmann::json{{"coins", 5000000000LL}}).coins(), 5000000000LL);
    // Leading zeros are dropped by rewriting the numbers, so "03-04" is stored as "3-4". In the
    // last check an array has no members to read and gives the same 100 coins as an empty object.
    EXPECT_EQ(UserInfo(nlohmann::json{{"user_level", "03-04"}}).levelIdOf(UserInfo::DEF_CAT), "3-4");
    EXPECT_EQ(UserInfo(nlohmann::json::array()).coins(), 100);
}
