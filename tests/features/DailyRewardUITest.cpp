// The daily reward calendar panel: what it shows without a world time, one claim and one advert
// per opening, and the notification time it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelTestSupport.hpp"
#include "core/DailyRewardModel.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "features/DailyRewardUI.hpp"
#include "features/NotificationHandler.hpp"
#include "features/TimeController.hpp"

using namespace wl;

namespace {

class DailyRewardUITest : public test::PanelTest {
protected:
    DailyRewardUITest() {
        TimeController::resetInstance();
        fakes.clock.setLocal(2027, 1, 1, 9, 0, 0);
        panel = addPanel("DailyRewardUI");
        ui = panel->getBehaviour<DailyRewardUI>();
    }
    ~DailyRewardUITest() override { TimeController::resetInstance(); }
    void open(bool forced) {
        ui->showUIWithAnimation(forced);
        fakes.pump();
        step(0.5f);
    }
    int adverts() const { return int(std::count(ads.calls.begin(), ads.calls.end(), "showAd")); }
    Node* panel = nullptr;
    DailyRewardUI* ui = nullptr;
};

TEST_F(DailyRewardUITest, WithoutAWorldTimeTheStartShowsOnlyTheAlertAndTheSettingsTheEmptyPanelToo) {
    ZOQRemoteSettings::shared().useLocalTime = false;
    open(false);
    EXPECT_FALSE(ui->isShowing);
    ASSERT_EQ(fakes.dialogs.openCount(), 1u);
    EXPECT_EQ(fakes.dialogs.top()->title, "Network Error");
    EXPECT_EQ(fakes.dialogs.top()->message,
              "You need active internet connection to calculate your daily reward. Connect to internet and restart App.");
    fakes.dialogs.press(0);
    EXPECT_FALSE(DailyRewardModel::load()) << "no calendar change";

    open(true);
    EXPECT_TRUE(ui->isShowing);
    EXPECT_EQ(fakes.dialogs.openCount(), 1u);
    EXPECT_FALSE(visible("btnClaim"));
    ui->closeByBackKey();
    step(0.5f);
    EXPECT_FALSE(visible("rewardsUI")) << "the panel closes";
}

TEST_F(DailyRewardUITest, AClaimPaysOnceAsksForOneAdvertAndTimesTheNextNotification) {
    DailyRewardModel m;
    m.rewardsArray[1] = {1, DateTime::fromFields(2026, 12, 31, 20, 0, 0, 60), RewardState::availableToClaim};
    m.save();
    open(true);
    ASSERT_TRUE(ui->isShowing);
    EXPECT_TRUE(visible("btnClaim"));
    EXPECT_EQ(NotificationHandler::_today(), DateTime::fromFields(2027, 1, 1, 13, 0, 0, 60)) << "a reward waits: today at 13:00";

    const int64_t coins = gsm().getCoins();
    ui->claimTodaysReward();
    ui->claimTodaysReward();
    EXPECT_EQ(gsm().getCoins(), coins + 5);
    EXPECT_FALSE(visible("btnClaim"));
    EXPECT_TRUE(visible("lblAlert"));
    EXPECT_EQ(NotificationHandler::_today(), DateTime::fromFields(2027, 1, 2, 13, 0, 0, 60));
    step(0.5f);
    EXPECT_EQ(adverts(), 1);
    ui->hideUIWithAnimation();
    step(0.5f);
    EXPECT_EQ(adverts(), 1) << "one advert for one opening";
    auto stored = DailyRewardModel::load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 2);
    EXPECT_EQ(stored->rewardsArray.at(1).rewardState, RewardState::claimed);

    // Opened again and closed without a claim: the advert comes as it closes.
    open(true);
    ui->hideUIWithAnimation();
    step(0.5f);
    EXPECT_EQ(adverts(), 2);
}

TEST(DailyRewardCountdown, HoursMinutesAndSecondsToMidnight) {
    EXPECT_EQ(DailyRewardUI::countdownText(DateTime::fromFields(2026, 3, 1, 21, 14, 5, 60)),
              "Next Reward will be available to claim in 2h 45m 54s");
}

} // namespace
