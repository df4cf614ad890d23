// The settings panel and the promotion banner inside it.
#include <gtest/gtest.h>

#include "PanelTestSupport.hpp"
#include "core/AppMacros.hpp"
#include "core/ZOQUtill.hpp"
#include "features/SettingsUI.hpp"
#include "services/CrossPromotionAd.hpp"

using namespace wl;

namespace {

using Strings = std::vector<std::string>;

class SettingsUITest : public test::PanelTest {
protected:
    SettingsUITest() {
        panel = addPanel("SettingsUI");
        ui = panel->getBehaviour<SettingsUI>();
        ui->setGameScene(&board);
        banner = panel->find("promoAd")->getBehaviour<CrossPromotionAd>();
    }
    void open() {
        ui->showWithAni();
        step(0.5f);
    }
    void close() {
        ui->closeButton();
        step(0.5f);
    }
    Node* panel = nullptr;
    SettingsUI* ui = nullptr;
    CrossPromotionAd* banner = nullptr;
};

} // namespace

TEST_F(SettingsUITest, OpensOverTheBannerAdvertAndGivesItBackOnClosing) {
    open();
    EXPECT_TRUE(ui->isShowing);
    EXPECT_TRUE(visible("settingsUI"));
    EXPECT_TRUE(visible("promoAd"));
    EXPECT_EQ(events, (Strings{"hideBannerAds", "UI_SETT"}));
    EXPECT_EQ(sounds(), Strings{"sound/WindowAppear_01"});
    close();
    EXPECT_FALSE(ui->isShowing);
    EXPECT_FALSE(visible("settingsUI"));
    EXPECT_FALSE(visible("promoAd"));
    EXPECT_EQ(events, (Strings{"hideBannerAds", "UI_SETT", "showBannerAds"}));
    EXPECT_EQ(sounds(), (Strings{"sound/WindowAppear_01", "sound/ButtonClick_01", "sound/WindowDisappear_01"}));
    // A second close while closed asks nothing more of the adverts.
    ui->closeButton();
    EXPECT_EQ(ads.count("showBannerAds"), 1);
}

TEST_F(SettingsUITest, SoundToggleIsSavedAndShownInPictureAndWords) {
    open();
    EXPECT_EQ(panel->find("soundBtn")->sprite()->picture, "soundOn");
    ui->soundButtonClicked();
    EXPECT_TRUE(gsm().isSoundMute());
    EXPECT_EQ(stored(GameStateManager::ZOQ_KEY_SOUND), "1");
    EXPECT_EQ(panel->find("soundBtn")->sprite()->picture, "soundOff");
    EXPECT_EQ(text("soundLabel"), "Sound: Off");
    // Muted, closing makes no sound.
    size_t heard = sounds().size();
    close();
    EXPECT_EQ(sounds().size(), heard);
    // A new start: the panel shows the saved setting from its first opening.
    restart();
    open();
    EXPECT_EQ(panel->find("soundBtn")->sprite()->picture, "soundOff");
    ui->soundButtonClicked();
    EXPECT_EQ(text("soundLabel"), "Sound: On");
    EXPECT_FALSE(gsm().isSoundMute());
}

TEST_F(SettingsUITest, AFirstShareMarksItsQuestTaskOnceAndASecondChangesNothing) {
    struct Case {
        int32_t task;
        bool (GameStateManager::*flag)() const;
    } cases[] = {
        {ZOQTaskFacebookShare, &GameStateManager::isFbSharedForCoins},
        {ZOQTaskTwitterShare, &GameStateManager::isTwitterSharedForCoins},
        {ZOQTaskFeedback, &GameStateManager::isFeedbackSentForCoins},
    };
    int claimable = 0;
    auto l = gameEvents().listen<QuestBecameClaimable>([&](const QuestBecameClaimable&) { ++claimable; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        claimable = 0;
        gsm().createDefaultGameState();
        board.calls.clear();
        EXPECT_FALSE((gsm().*c.flag)());
        ui->taskDone(c.task, "");
        EXPECT_TRUE((gsm().*c.flag)());
        EXPECT_EQ(claimable, 1) << "its quest can be claimed: the quests open after the level";
        EXPECT_EQ(board.calls, Strings{"upDateCoinsOnScreen"});
        // Saved: a new start still has it.
        EXPECT_TRUE((restart().*c.flag)());
        board.calls.clear();
        ui->taskDone(c.task, "");
        EXPECT_EQ(board.calls, Strings{"upDateCoinsOnScreen"});
        EXPECT_EQ(claimable, 1);
    }
    // A task that is not one of these, and a task not done, change nothing.
    gsm().createDefaultGameState();
    board.calls.clear();
    ui->taskDone(7, "");
    ui->taskNotDone(ZOQTaskTwitterShare, "cancelled");
    EXPECT_FALSE(gsm().isTwitterSharedForCoins());
    EXPECT_EQ(claimable, 1);
    EXPECT_EQ(board.calls, Strings{"upDateCoinsOnScreen"});
}

TEST_F(SettingsUITest, TheShareAndFeedbackButtonsReachTheSocialManagerAndMarkTheirTasks) {
    open();
    ui->emailButtonClicked();
    EXPECT_TRUE(ui->isShowing) << "the feedback e-mail leaves the panel open";
    EXPECT_TRUE(gsm().isFeedbackSentForCoins());
    ui->twitterButtonClicked();
    EXPECT_FALSE(ui->isShowing) << "a share closes the panel first";
    EXPECT_TRUE(gsm().isTwitterSharedForCoins());
    ASSERT_EQ(fakes.system.openedUrls.size(), 2u);
    EXPECT_EQ(fakes.system.openedUrls[0].rfind("mailto:", 0), 0u);
    EXPECT_EQ(fakes.system.openedUrls[1].rfind("https://twitter.com/intent/tweet?text=", 0), 0u);
}

// ---- the promotion banner

TEST_F(SettingsUITest, EachOpeningShowsTheNextGameAndStoresTheOneAfter) {
    for (const char* title : {"Mines", "Sudoku", "AisleRiot Solitaire"}) {
        open();
        EXPECT_EQ(text("promoTitle"), title);
        close();
    }
    EXPECT_EQ(stored(CrossPromotionAd::key), "3");
    EXPECT_EQ(fakes.prefs.getText(CrossPromotionAd::key), ZOQUtill::base64Encode("3"));
    EXPECT_EQ(panel->find("promoImage")->sprite()->picture, "promo-solitaire001");
}

TEST_F(SettingsUITest, BannerPositionWrapsSkipsIncompleteRowsAndRestartsOnBadValues) {
    using Row = CrossPromotionAd::Row;
    std::vector<Row> rows = {
        {"A", "a", "promo-mines", "appstream://a", "https://a", 1},
        {"B", "b", "", "appstream://b", "https://b", 1},          // no picture
        {"C", "c", "promo-chess", "", "https://c", 1},             // no link
        {"D", "d", "promo-kart", "appstream://d", "https://d", 0}, // no frames
        {"E", "e", "promo-blocks", "appstream://e", "https://e", 1},
    };
    struct Case {
        const char* stored;   // nullptr: nothing stored
        const char* shows;
        const char* storedAfter;
    } cases[] = {
        {nullptr, "A", "1"},
        {"1", "E", "5"},      // B, C and D are skipped and the position moves past them
        {"5", "A", "1"},      // past the end: the first row
        {"9", "A", "1"},
        {"abc", "A", "1"},    // not a number
        {"-2", "A", "1"},     // not a row
        {"", "A", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        fakes.prefs.remove(CrossPromotionAd::key);
        if (c.stored) ZOQUtill::saveEncryptedValue(CrossPromotionAd::key, c.stored);
        CrossPromotionAd ad;
        ad.setRows(rows);
        ad.updatePromoAd();
        EXPECT_EQ(ad.appName, c.shows);
        EXPECT_EQ(stored(CrossPromotionAd::key), c.storedAfter);
    }
}

TEST_F(SettingsUITest, BannerFramesCountFromOneWithThreeDigits) {
    CrossPromotionAd ad;
    ad.setRows({{"A", "a", "promo-x", "appstream://a", "", 3}});
    EXPECT_EQ(ad.imageFile(), "") << "nothing before the first showing";
    ad.updatePromoAd();
    EXPECT_EQ((Strings{ad.imageFile(), ad.imageFile(), ad.imageFile(), ad.imageFile()}),
              (Strings{"promo-x001", "promo-x002", "promo-x003", "promo-x001"}));
}

TEST_F(SettingsUITest, TapReportsTheGameAndOpensItsPageOrElseItsWebPage) {
    std::vector<std::string> taps;
    auto l = gameEvents().listen<PromoAdTapped>([&](const PromoAdTapped& e) { taps.push_back(e.code); });
    CrossPromotionAd ad;
    ad.setRows({{"A", "a", "promo-x", "appstream://a", "https://a.example", 1}});
    ad.tapOnAd();
    EXPECT_TRUE(taps.empty()) << "no row shown yet: nothing to open";
    ad.updatePromoAd();
    ad.tapOnAd();
    EXPECT_EQ(fakes.system.openedUrls, Strings{"appstream://a"});
    fakes.system.openUrlResult = false;   // no software centre here
    ad.tapOnAd();
    EXPECT_EQ(fakes.system.openedUrls, (Strings{"appstream://a", "appstream://a", "https://a.example"}));
    EXPECT_EQ(taps, (Strings{"a", "a"}));
}
