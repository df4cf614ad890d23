// Themes: the chosen id and its start-up, and how the game screen wears the category sets and
// the chosen theme.
#include <gtest/gtest.h>

#include "BoardFixture.hpp"
#include "core/ThemeController.hpp"
#include "core/ZOQUtill.hpp"
#include "features/ThemeManager.hpp"

using namespace wl;
using namespace wl::test;

namespace {

struct ThemeTest : BoardFixture {
    ThemeManager* themes() { return engine().screenRoot()->findBehaviour<ThemeManager>(); }
    std::string sprite(const std::string& name) {
        Node* n = find(name);
        return n && n->sprite() ? n->sprite()->picture : "<none>";
    }
};

} // namespace

TEST(ThemeControllerTest, TheChoiceComesBackAtStartAndARemoteThemeOnlyWithoutOne) {
    struct Case {
        const char* stored;   // nullptr: never chosen
        const char* remote;
        const char* current;
    } cases[] = {
        {nullptr, "", ""},
        {nullptr, "ocean", "ocean"},
        {"sunset", "", "sunset"},
        {"sunset", "ocean", "sunset"},
        {"", "ocean", ""},             // the game's own look, chosen: the remote one does not apply
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / " + c.remote);
        FakeServices fakes;
        ThemeController::resetShared();
        if (c.stored) ZOQUtill::saveEncryptedValue(ThemeController::themeIndex, c.stored);
        ThemeController& t = ThemeController::shared();
        t.restoreChosenTheme();
        t.offerRemoteTheme(c.remote);
        EXPECT_EQ(t.themeID(), c.current);
        EXPECT_EQ(fakes.prefs.exists(ThemeController::themeIndex), c.stored != nullptr) << "a remote theme is never saved";
    }
    FakeServices fakes;
    ThemeController::shared().updateThemeId("forest");
    EXPECT_EQ(ZOQUtill::getEncryptedValue(ThemeController::themeIndex), "forest");
    // Pictures in the theme: its own version where it has one.
    EXPECT_EQ(ThemeController::shared().themed("a"), "forest-a");
    EXPECT_EQ(ThemeController::shared().themed("soundOn"), "soundOn");
    ThemeController::resetShared();
    EXPECT_EQ(ThemeController::shared().themed("a"), "a");
}

TEST_F(ThemeTest, OnlyAListedThemeIsAppliedAndOneFollowsAnother) {
    open();
    ASSERT_NE(themes(), nullptr);
    themes()->applyTheme("nosuchtheme");
    EXPECT_FALSE(fakes.prefs.exists(ThemeController::themeIndex));
    EXPECT_EQ(sprite("background"), "background");
    EXPECT_EQ(sprite("hintBtn"), "hint");

    themes()->applyTheme("sunset");
    EXPECT_EQ(sprite("background"), "sunset-background");
    EXPECT_EQ(sprite("hintBtn"), "sunset-hint");
    EXPECT_EQ(sprite("resetBtn"), "sunset-reset");
    EXPECT_EQ(sprite("alpha1").rfind("sunset-", 0), 0u) << sprite("alpha1");
    themes()->applyTheme("forest");
    EXPECT_EQ(sprite("hintBtn"), "forest-hint");
    EXPECT_EQ(sprite("alpha1").rfind("forest-", 0), 0u) << sprite("alpha1");
    themes()->applyTheme("");
    EXPECT_EQ(sprite("background"), "background");
    EXPECT_EQ(sprite("hintBtn"), "hint");
    EXPECT_EQ(sprite("alpha1").find('-'), std::string::npos) << sprite("alpha1");
    EXPECT_EQ(ZOQUtill::getEncryptedValue(ThemeController::themeIndex), "");
}

TEST_F(ThemeTest, EveryLevelLoadWearsTheCategorysSetAndKeepsAChosenBackground) {
    GameScene* b = open();
    themes()->applyTheme("ocean");
    struct Case {
        int32_t category;
        const char *bg, *hintArea, *playArea, *windows;
    } cases[] = {
        {UserInfo::KID_CAT, "kid-background", "kid-hintAreaBg", "kid-playAreaBg", "kid-inAppBg"},
        {UserInfo::DAILY_CAT, "daily-background", "daily-hintAreaBg", "daily-playAreaBg", "daily-inAppBg"},
        {UserInfo::DEF_CAT, "ocean-background", "hintAreaBg", "playAreaBg", "inAppBg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        GameStateManager::Instance().updateCategory(c.category);
        b->loadNextLevel();
        EXPECT_EQ(sprite("background"), c.bg);
        EXPECT_EQ(sprite("HintArea"), c.hintArea);
        EXPECT_EQ(sprite("imgPlayAreaError"), c.playArea);
        EXPECT_EQ(sprite("settingsWindow"), c.windows);
        EXPECT_EQ(sprite("hintBtn"), "ocean-hint") << "the theme's buttons stay";
        // After a wrong answer the play area comes back to its category's picture.
        b->toggleTryAgain(true, false);
        EXPECT_EQ(sprite("imgPlayAreaError"), "tryAgain");
        b->toggleTryAgain(false, false);
        EXPECT_EQ(sprite("imgPlayAreaError"), c.playArea);
    }
    // The logo set, by the table (this catalogue has no logo level to load).
    GameStateManager::Instance().updateCategory(UserInfo::LOGO_CAT);
    themes()->updateTheme();
    EXPECT_EQ(sprite("background"), "logo-background");
    EXPECT_EQ(sprite("HintArea"), "logo-hintAreaBg");
    EXPECT_EQ(themes()->playAreaPicture(), "logo-playAreaBg");
    // Any other category value changes nothing.
    GameStateManager::Instance().updateCategory(7);
    themes()->updateTheme();
    EXPECT_EQ(sprite("background"), "logo-background");
}

TEST_F(ThemeTest, TheHintButtonBlinksInTheThemesPictures) {
    GameScene* b = open();
    themes()->applyTheme("sunset");
    b->animateHintIcon();
    EXPECT_EQ(sprite("hintBtn"), "sunset-hint-yellow");
    b->animateHintIcon();
    EXPECT_EQ(sprite("hintBtn"), "sunset-hint");
    b->animateHintIcon();
    b->cancelTipAlert();
    EXPECT_EQ(sprite("hintBtn"), "sunset-hint");
}

TEST_F(ThemeTest, AThemeChosenBeforeIsWornFromTheScreensStart) {
    ZOQUtill::saveEncryptedValue(ThemeController::themeIndex, "forest");
    ThemeController::shared().restoreChosenTheme();
    open();
    EXPECT_EQ(sprite("background"), "forest-background");
    EXPECT_EQ(sprite("hintBtn"), "forest-hint");
    EXPECT_EQ(sprite("alpha1").rfind("forest-", 0), 0u) << sprite("alpha1");
}
