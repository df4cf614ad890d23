// The settings on the live game screen: the board opens them, a share reported to them opens the
// quests after the level, and the back key closes them.
#include <gtest/gtest.h>

#include "BoardFixture.hpp"
#include "core/AppMacros.hpp"
#include "features/SettingsUI.hpp"

using namespace wl;
using namespace wl::test;

TEST_F(BoardFixture, AShareReportedToTheSettingsOpensTheQuestsAfterTheLevel) {
    GameStateManager::Instance().firstLevelDone();
    fakes.prefs.setInt(GameScene::ZOQ_LEVEL, 1);
    GameScene* b = open();
    b->settingsButtonClicked();
    step(0.5f);
    ASSERT_NE(directory().settings(), nullptr);
    EXPECT_TRUE(directory().settings()->isOpen());
    EXPECT_EQ(ads.calls.back(), "hideBannerAds");
    ASSERT_NE(directory().gameController(), nullptr);
    directory().gameController()->backKeyPressed();
    step(0.5f);
    EXPECT_FALSE(directory().settings()->isOpen());
    EXPECT_EQ(ads.calls.back(), "showBannerAds");

    SettingsUI* settings = engine().screenRoot()->findBehaviour<SettingsUI>();
    settings->taskDone(ZOQTaskTwitterShare, "");
    EXPECT_TRUE(b->shouldShowQuestUI);
    typeWord("armchair");
    step(1.6f);
    b->awardCoinNLoadNextLevel();
    step(3.0f);
    ASSERT_NE(directory().menu(), nullptr);
    EXPECT_TRUE(directory().menu()->isOpen());
}
