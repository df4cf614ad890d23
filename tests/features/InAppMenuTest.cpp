// The coins menu on its own: its one-time bonuses and its video button.
#include "features/PanelTestSupport.hpp"
#include "core/AppMacros.hpp"
#include "services/InAppMenu.hpp"

namespace wl::test {

namespace {

class InAppMenuTest : public PanelTest {
protected:
    InAppMenuTest() {
        Node* panel = addPanel("InAppMenu");
        menu = panel->getBehaviour<InAppMenu>();
        menu->setGameScene(&board);
        step(0.1f);
    }
    InAppMenu* menu = nullptr;
};

} // namespace

TEST_F(InAppMenuTest, EachShareAndFeedbackBonusPaysFifteenOnceForGoodAsOneSave) {
    struct Case {
        int32_t task;
        int64_t paid;
    };
    const int64_t start = gsm().getCoins();
    int64_t expected = start;
    for (Case c : {Case{ZOQTaskTwitterShare, 15}, Case{ZOQTaskFeedback, 15}, Case{ZOQTaskFacebookShareLink, 15},
                   Case{ZOQTaskTwitterShare, 0}, Case{ZOQTaskFeedback, 0}, Case{ZOQTaskFacebookShareLink, 0},
                   Case{ZOQTaskFacebookShare, 0}, Case{ZOQTASKFBPhotoShare, 0}, Case{99, 0}}) {
        board.calls.clear();
        fakes.prefs.resetFlushCount();
        menu->taskDone(c.task, "ignored");
        expected += c.paid;
        EXPECT_EQ(gsm().getCoins(), expected) << c.task;
        EXPECT_EQ(fakes.prefs.flushCount(), c.paid ? 1 : 0) << c.task;
        // The board's coins are refreshed only for a bonus paid.
        EXPECT_EQ(board.calls, c.paid ? std::vector<std::string>{"upDateCoinsOnScreen"} : std::vector<std::string>{}) << c.task;
    }
    EXPECT_TRUE(gsm().isTwitterSharedForCoins());
    EXPECT_TRUE(gsm().isFeedbackSentForCoins());
    EXPECT_TRUE(gsm().isFbSharedForCoins());
    restart();
    EXPECT_EQ(GameStateManager::Instance().getCoins(), start + 45);
    EXPECT_TRUE(GameStateManager::Instance().isTwitterSharedForCoins());
}

TEST_F(InAppMenuTest, TheVideoStartsAndTheMenuClosesHalfASecondLaterOrItSaysThereIsNone) {
    menu->showWithAni();
    step(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"hideBannerAds", "UI_INAPP"}));
    menu->VideoButtonCallback();
    ASSERT_NE(fakes.dialogs.top(), nullptr);
    EXPECT_EQ(fakes.dialogs.top()->message, "No Ad Available at the moment.Try again later!");
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"OK"}));
    EXPECT_EQ(ads.count("showRewardedVideo(standard)"), 0);
    step(1);
    EXPECT_TRUE(menu->isShowing);
    ads.rewardedAvailable = true;
    menu->VideoButtonCallback();
    EXPECT_EQ(ads.count("showRewardedVideo(standard)"), 1);
    step(0.4f);
    EXPECT_TRUE(menu->isShowing);
    step(0.2f);
    EXPECT_FALSE(menu->isShowing);
    EXPECT_EQ(events.back(), "showBannerAds");
}

} // namespace wl::test
