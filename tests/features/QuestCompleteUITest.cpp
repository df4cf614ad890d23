#include <gtest/gtest.h>

#include "PanelTestSupport.hpp"
#include "features/QuestCompleteUI.hpp"

using namespace wl;

namespace {

using Strings = std::vector<std::string>;

class QuestCompleteUITest : public test::PanelTest {
protected:
    QuestCompleteUITest() {
        panel = addPanel("QuestCompleteUI");
        ui = panel->getBehaviour<QuestCompleteUI>();
        ui->setGameRef(&board);
    }
    // A rewarded video is on offer; the test decides when (and whether) it pays.
    void offerVideo() {
        ads.rewardedAvailable = true;
    }
    void solved(int32_t coins, const std::string& word = "armchair") {
        board.coins = coins;
        ui->showWithAnimation(coins, word);
        step(1.0f / 60.0f);
    }
    Node* panel = nullptr;
    QuestCompleteUI* ui = nullptr;
};

} // namespace

TEST_F(QuestCompleteUITest, LayoutHoldsEveryObjectAndBindsItsButtons) {
    EXPECT_EQ(panel->name(), "QuestCompleteUI");
    EXPECT_FALSE(panel->activeSelf());
    for (const char* name : {"qcCoins", "lblWord", "btnBonusCoins", "btnBack"})
        EXPECT_NE(panel->find(name), nullptr) << name;
    EXPECT_EQ(panel->find("btnBack")->button()->operation, "QuestCompleteUI.claimButtonClicked");
    EXPECT_EQ(panel->find("btnBonusCoins")->button()->operation, "QuestCompleteUI.showRewarededVideo");
    EXPECT_TRUE(ui->hasOperation("claimButtonClicked"));
    EXPECT_TRUE(ui->hasOperation("showRewarededVideo"));
    EXPECT_EQ(ui->MaxCoinForBonus, 20);
}

TEST_F(QuestCompleteUITest, ShowsTheWordAndCoinsHidesTheBannerAndLogs) {
    solved(2, "armchair");
    EXPECT_TRUE(ui->isShowing);
    EXPECT_TRUE(visible("QuestCompleteUI"));
    EXPECT_EQ(text("lblWord"), "armchair");
    EXPECT_EQ(text("qcCoins"), "+2 Coins");
    EXPECT_EQ(ui->coins(), 2);
    EXPECT_EQ(events, (Strings{"hideBannerAds", "UI_QC"}));
    EXPECT_TRUE(visible("btnBack")) << "no video, so the way on shows at once";
    EXPECT_FALSE(visible("btnBonusCoins"));
}

TEST_F(QuestCompleteUITest, BonusTopsTheLevelsCoinsUpToAnExactMultiple) {
    struct Case {
        int32_t coins, max;
        int32_t bonus;
        const char* picture;
    };
    const Case cases[] = {
        {2, 20, 18, "bonus-x10"},   // a normal level
        {10, 20, 10, "bonus-x2"},   // a daily puzzle
        {20, 20, 0, nullptr},       // the very first level
        {5, 20, 15, "bonus-x4"},
        {4, 20, 16, "bonus-x5"},
        {10, 30, 20, "bonus-x3"},
        {2, 4, 2, "bonus-x2"},      // x10 is tested before x2
        {7, 20, 0, nullptr},        // no exact multiple
        {0, 20, 0, nullptr},
        {-2, 20, 0, nullptr},
        {30, 20, 0, nullptr},
    };
    offerVideo();
    ui->shouldShowBonusCoins();   // the layout's tuning values are read on first use
    for (auto& c : cases) {
        ui->MaxCoinForBonus = c.max;
        board.coins = c.coins;
        bool offered = ui->shouldShowBonusCoins();
        EXPECT_EQ(offered, c.picture != nullptr) << c.coins << " of " << c.max;
        EXPECT_EQ(ui->rewardCoins, c.bonus) << c.coins << " of " << c.max;
        if (c.picture) {
            EXPECT_EQ(panel->find("btnBonusCoins")->sprite()->picture, c.picture);
        }
    }
}

TEST_F(QuestCompleteUITest, NoBonusWithoutARewardedVideo) {
    ads.rewardedAvailable = false;
    solved(2);
    EXPECT_EQ(ui->rewardCoins, 0);
    EXPECT_FALSE(visible("btnBonusCoins"));
    EXPECT_TRUE(visible("btnBack"));
}

TEST_F(QuestCompleteUITest, WithABonusTheContinueButtonComesTwoSecondsLater) {
    offerVideo();
    solved(2);
    EXPECT_TRUE(visible("btnBonusCoins"));
    EXPECT_FALSE(visible("btnBack"));
    step(1.9f);
    EXPECT_FALSE(visible("btnBack"));
    step(0.15f);
    EXPECT_TRUE(visible("btnBack"));
}

TEST_F(QuestCompleteUITest, APaidVideoAddsTheBonusToBalanceAndFlightThenGoesOn) {
    offerVideo();
    int64_t before = gsm().getCoins();
    solved(2);
    ui->showRewarededVideo();
    ui->showRewarededVideo();   // a second tap while the video plays
    EXPECT_EQ(ads.count("showRewardedVideo"), 1);
    ASSERT_TRUE(ads.payout);
    auto payout = ads.payout;
    payout();
    payout();                   // a double report from the ad client
    EXPECT_EQ(gsm().getCoins(), before + 18);
    EXPECT_EQ(board.coins, 20);
    EXPECT_EQ(board.calls, Strings{"awardCoinNLoadNextLevel(20)"}) << "the flight starts from the coins with the bonus";
    EXPECT_FALSE(ui->isShowing);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(QuestCompleteUITest, AVideoThatNeverPaysLeavesThePanelWithItsContinueButton) {
    offerVideo();
    solved(2);
    ui->showRewarededVideo();
    step(2.1f);
    EXPECT_TRUE(ui->isShowing);
    EXPECT_TRUE(visible("btnBack"));
    EXPECT_TRUE(board.calls.empty());
}

TEST_F(QuestCompleteUITest, ContinueShowsTheBannerHidesThePanelAndStartsTheFlightOnce) {
    solved(2);
    events.clear();
    ui->claimButtonClicked();
    EXPECT_EQ(events, (Strings{"showBannerAds", "QC_CLAIM"}));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(board.calls, Strings{"awardCoinNLoadNextLevel(2)"});
    ui->claimButtonClicked();   // Enter pressed again, or the button tapped twice
    EXPECT_EQ(board.calls, Strings{"awardCoinNLoadNextLevel(2)"});
    EXPECT_EQ(events, (Strings{"showBannerAds", "QC_CLAIM"}));
}

TEST_F(QuestCompleteUITest, ABackKeyThatReachesThePanelGoesOnAsContinueDoes) {
    EXPECT_FALSE(ui->closeIfShowing());
    solved(2);
    EXPECT_TRUE(ui->closeIfShowing()) << "hiding it without going on would leave a solved board for good";
    EXPECT_EQ(board.calls, Strings{"awardCoinNLoadNextLevel(2)"});
    EXPECT_FALSE(ui->closeIfShowing());
}

TEST_F(QuestCompleteUITest, ContinueDoesNothingWhileNoLevelIsSolved) {
    ui->claimButtonClicked();
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(QuestCompleteUITest, AnEarlyContinueCancelsTheDelayedButtonForTheNextLevel) {
    offerVideo();
    solved(2);
    ui->claimButtonClicked();   // from the keyboard, before the button showed
    ads.rewardedAvailable = false;
    solved(2);
    ads.rewardedAvailable = true;
    solved(2);
    step(1.0f);
    EXPECT_FALSE(visible("btnBack")) << "a stale timer of the earlier panel showed the button";
    step(1.1f);
    EXPECT_TRUE(visible("btnBack"));
}

TEST_F(QuestCompleteUITest, VideoPaidAfterThePlayerWentOnStillPaysTheCoins) {
    offerVideo();
    int64_t before = gsm().getCoins();
    solved(2);
    ui->showRewarededVideo();
    ui->claimButtonClicked();
    ASSERT_TRUE(ads.payout);
    ads.payout();
    EXPECT_EQ(gsm().getCoins(), before + 18);
    EXPECT_EQ(board.calls, (Strings{"awardCoinNLoadNextLevel(2)", "upDateCoinsOnScreen"}));
}
