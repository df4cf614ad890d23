// Between levels: the interstitial rule, the decision after the coin clip, the prompts each level
// schedules, and the game screen's start.
#include "BoardFixture.hpp"
#include "core/GameEvents.hpp"
#include "core/ZOQUtill.hpp"
#include "features/MenuUI.hpp"

using namespace wl;
using namespace wl::test;

namespace {
struct AdCase {
    std::string newUserAd;   // "" for a new player
    int category, main, sub, adLevelCount;
    bool shown;
    std::string newUserAdAfter;
};
} // namespace

class BoardAdRule : public BoardFixture, public ::testing::WithParamInterface<AdCase> {
    void SetUp() override {
        std::string levels = "{\"1\":[";
        for (int i = 1; i <= 10; ++i)
            levels += std::string(i > 1 ? "," : "") + "{\"l\":\"1-" + std::to_string(i) + "\",\"w\":\"ab\",\"i\":[\"x\"]}";
        levels += "]}";
        BoardFixture::SetUp(levels, levels);
    }
};

TEST_P(BoardAdRule, AdLogicSecondary) {
    const AdCase& c = GetParam();
    GameStateManager& gsm = GameStateManager::Instance();
    if (!c.newUserAd.empty()) ZOQUtill::saveEncryptedValue(GameScene::IS_NEW_USER_AD, c.newUserAd);
    gsm.updateCategory(c.category);
    for (int i = 1; i < c.sub; ++i) gsm.levelUp();
    ASSERT_EQ(gsm.getUserCurrentSubLevel(), c.sub);
    (void)c.main;
    ZOQRemoteSettings::shared().adLevelCount = c.adLevelCount;
    GameScene scene;
    EXPECT_EQ(scene.AdLogicSecondary(), c.shown);
    EXPECT_EQ(ZOQUtill::getEncryptedValue(GameScene::IS_NEW_USER_AD), c.newUserAdAfter);
}

// The rule's own table is LevelFlow's; these cases show the screen hands it the right level,
// category, stored new-player mark and remote count, and stores the mark when the rule ends.
INSTANTIATE_TEST_SUITE_P(Table, BoardAdRule, ::testing::Values(
    AdCase{"", UserInfo::DEF_CAT, 1, 3, 2, true, ""}, AdCase{"", UserInfo::DEF_CAT, 1, 7, 7, true, "yesss"},
    AdCase{"", UserInfo::KID_CAT, 1, 2, 2, true, "yesss"}, AdCase{"yesss", UserInfo::DEF_CAT, 1, 3, 2, false, "yesss"},
    AdCase{"yesss", UserInfo::DEF_CAT, 1, 5, -1, true, "yesss"}));

TEST_F(BoardFixture, InterstitialFollowsOnlyWhenEveryRuleAgrees) {
    SetUp(R"({"1":[{"l":"1-1","w":"a","i":["x"]},{"l":"1-2","w":"b","i":["x"]},{"l":"1-3","w":"c","i":["x"]}]})");
    ZOQRemoteSettings::shared().adLevel = 1;
    GameStateManager::Instance().levelUp();
    GameStateManager::Instance().levelUp();   // at "1-3", ads after every level on (3 done)
    GameStateManager::Instance().updateAdAfterEveryLevel();
    GameScene* b = open();
    ASSERT_EQ(b->firstWord(), "c");
    typeWord("c");
    EXPECT_EQ(ads.count("showAd"), 1);
}

TEST_F(BoardFixture, AfterTheFirstLevelTheCategoryMenuOpensAndLevelIsStored) {
    GameScene* b = open();
    typeWord("armchair");
    step(1.6f);
    b->awardCoinNLoadNextLevel();
    step(3.0f);
    // The menu opened by itself, on its Categories tab.
    EXPECT_TRUE(find("menu")->getBehaviour<MenuUI>()->isShowing);
    EXPECT_EQ(find("menu/menuWindow/title")->text()->text, "Categories");
    EXPECT_TRUE(GameStateManager::Instance().isFirstLevelDone());
    EXPECT_EQ(fakes.prefs.getInt(GameScene::ZOQ_LEVEL), 1);
}

TEST_F(BoardFixture, NewMainLevelShowsTheLevelUpScreen) {
    SetUp(R"({"1":[{"l":"1-1","w":"a","i":["x"]}],"2":[{"l":"2-1","w":"b","i":["x"]}]})");
    GameStateManager::Instance().firstLevelDone();
    fakes.prefs.setInt(GameScene::ZOQ_LEVEL, 1);
    std::vector<int> reached;
    auto levels = gameEvents().listen<MainLevelCompleted>([&](const MainLevelCompleted& e) { reached.push_back(e.mainLevel); });
    GameScene* b = open();
    typeWord("a");
    step(1.6f);
    int64_t before = GameStateManager::Instance().getCoins();
    b->awardCoinNLoadNextLevel();
    step(3.0f);
    ASSERT_NE(directory().levelUp(), nullptr);
    EXPECT_TRUE(directory().levelUp()->isOpen());
    EXPECT_EQ(reached, std::vector<int>{2});
    EXPECT_EQ(fakes.prefs.getInt(GameScene::ZOQ_LEVEL), 2);
    // The panel's "+10" is paid with it, and saved.
    EXPECT_EQ(GameStateManager::Instance().getCoins(), before + 10);

    // Another category left "LEVEL" lower: the screen shows again for main level 2, but its coins
    // were paid, so it neither pays nor shows them again, also after a restart.
    fakes.prefs.setInt(GameScene::ZOQ_LEVEL, 1);
    b = reopen();
    step(0.5f);
    EXPECT_TRUE(directory().levelUp()->isOpen());
    EXPECT_EQ(GameStateManager::Instance().getCoins(), before + 10);
    Node* label = engine().screenRoot()->find("levelUpCoins");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->activeInHierarchy());
}

TEST_F(BoardFixture, StuckPlayerHearsATipAndSeesTheHintButtonBlinkUntilATap) {
    GameScene* b = open();
    (void)b;
    step(9.9f);
    EXPECT_EQ(played("glass3"), 0);
    step(0.2f);
    EXPECT_EQ(played("glass3"), 1);
    EXPECT_EQ(sprite("hintBtn"), "hint-yellow");
    step(1.0f);
    EXPECT_EQ(sprite("hintBtn"), "hint");
    tap(1);
    EXPECT_EQ(sprite("hintBtn"), "hint");
    step(3.0f);
    EXPECT_EQ(sprite("hintBtn"), "hint");
}

const char* const kFiveSubLevels = R"({"1":[{"l":"1-1","w":"a","i":["x"]},{"l":"1-2","w":"a","i":["x"]},
    {"l":"1-3","w":"a","i":["x"]},{"l":"1-4","w":"a","i":["x"]},{"l":"1-5","w":"a","i":["x"]}]})";

// Counts the rating prompts the board asks for.
struct RatingRequests : SocialLink {
    RatingRequests() : before(directory().social()) { directory().setSocial(this); }
    ~RatingRequests() override { directory().setSocial(before); }
    SocialLink* before;
    void shareOnFacebook(ZOQDelegate*) override {}
    void shareOnTwitter(ZOQDelegate*) override {}
    void sendEmail(ZOQDelegate*) override {}
    void openNativeShare(const std::string&) override {}
    void showInAppRatingView() override { ++asked; }
    void showLeaderBoard() override {}
    void showAcheivementBoard() override {}
    void forgetDelegate(ZOQDelegate*) override {}
    int asked = 0;
};

TEST_F(BoardFixture, RateUsIsAskedOnEveryFifthSubLevel) {
    SetUp(kFiveSubLevels);
    RatingRequests social;
    for (int i = 1; i < 5; ++i) GameStateManager::Instance().levelUp();
    open();
    step(1.1f);
    EXPECT_EQ(social.asked, 1);
}

TEST_F(BoardFixture, RateUsIsNotAskedOnceThePlayerWentToRate) {
    SetUp(kFiveSubLevels);
    RatingRequests social;
    fakes.prefs.setInt("RATE_US", 1);
    for (int i = 1; i < 5; ++i) GameStateManager::Instance().levelUp();
    open();
    step(1.1f);
    EXPECT_EQ(social.asked, 0);
}

TEST_F(BoardFixture, FreshInstallLogsOnceAndShowsNoDecision) {
    std::vector<std::string> events;
    auto screens = gameEvents().listen<ScreenShown>([&](const ScreenShown& e) { events.push_back(e.screen); });
    auto fresh = gameEvents().listen<FreshUserStarted>([&](const FreshUserStarted&) { events.push_back("fresh user"); });
    open();
    step(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"GameLayerScreen", "fresh user"}));
    EXPECT_FALSE(find("menu")->getBehaviour<MenuUI>()->isShowing);
    EXPECT_EQ(notBuiltYetCount("DailyRewardUI.showUIWithAnimation(false)"), 0);
    // The tutorial's guide comes on, with its prompt.
    EXPECT_TRUE(find("tutorialMgr")->activeSelf());
    EXPECT_EQ(ads.count("showBannerAds"), 1);
}

TEST_F(BoardFixture, PauseAndResumeRefreshTheCoinCounter) {
    open();
    GameStateManager::Instance().addCoins(5);
    engine().pause();
    EXPECT_EQ(find("lblCoins")->text()->text, "105");
    GameStateManager::Instance().addCoins(5);
    engine().resume();
    EXPECT_EQ(find("lblCoins")->text()->text, "110");
}

TEST_F(BoardFixture, TheShareAndResetButtonsHideWhileALevelIsClaimedAndComeBack) {
    GameScene* b = open();
    ASSERT_NE(find("shareBtn"), nullptr);
    EXPECT_TRUE(find("shareBtn")->activeSelf() && find("resetBtn")->activeSelf());
    typeWord("armchair");
    EXPECT_FALSE(find("shareBtn")->activeSelf() || find("resetBtn")->activeSelf());
    step(1.6f);
    b->awardCoinNLoadNextLevel();
    step(3.0f);   // the social buttons come back with the next level
    EXPECT_TRUE(find("shareBtn")->activeSelf() && find("resetBtn")->activeSelf());
}

TEST_F(BoardFixture, TheDirectoryFindsTheBoardAndItsPanelsOnlyWhileTheirScreenIsOpen) {
    EXPECT_EQ(directory().board(), nullptr);
    GameScene* b = open();
    EXPECT_EQ(directory().board(), static_cast<BoardLink*>(b));
    ASSERT_NE(directory().hintMenu(), nullptr);
    ASSERT_NE(directory().levelComplete(), nullptr);
    ASSERT_NE(directory().gameController(), nullptr);
    engine().reset();   // the screen is gone: nothing of it may be called any more
    EXPECT_EQ(directory().board(), nullptr);
    EXPECT_EQ(directory().hintMenu(), nullptr);
    EXPECT_EQ(directory().gameController(), nullptr);
}
