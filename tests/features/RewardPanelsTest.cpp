// The level-up panel and the treasure box.
#include <gtest/gtest.h>

#include "PanelTestSupport.hpp"
#include "core/AppMacros.hpp"
#include "features/Levelup.hpp"
#include "features/TeasureBoxUI.hpp"

using namespace wl;

namespace {

using Strings = std::vector<std::string>;

class RewardPanelsTest : public test::PanelTest {
protected:
    RewardPanelsTest() {
        levelUpNode = addPanel("Levelup");
        levelUp = levelUpNode->getBehaviour<Levelup>();
        levelUp->setGameScene(&board);
        boxNode = addPanel("TeasureBoxUI");
        box = boxNode->getBehaviour<TeasureBoxUI>();
        box->setGameScene(&board);
        listening.push_back(gameEvents().listen<CoinWalletClaimed>([this](const CoinWalletClaimed&) { events.push_back("CW_CLAIM"); }));
    }
    void reachMainLevel(int m) {
        user().setLevel(std::to_string(m), "1");
    }
    UserInfo& user() { return const_cast<UserInfo&>(*gsm().user()); }
    Node* levelUpNode = nullptr;
    Levelup* levelUp = nullptr;
    Node* boxNode = nullptr;
    TeasureBoxUI* box = nullptr;
};

} // namespace

TEST_F(RewardPanelsTest, LevelUpShowsTheNewMainLevelAndPaysItsTenOnce) {
    reachMainLevel(3);
    int64_t before = gsm().getCoins();
    levelUp->showLevelUpWithAni();
    step(0.6f);
    EXPECT_TRUE(levelUp->isShowing);
    EXPECT_EQ(text("levelUpTitle"), "Congratulations!\nyou have achieved level 3");
    EXPECT_EQ(text("levelUpCoins"), "+10");
    EXPECT_TRUE(visible("levelUpCoins"));
    EXPECT_FALSE(visible("appIcon"));
    EXPECT_EQ(gsm().getCoins(), before + AppMacros::MAIN_LEVEL_UP_COINS);
    EXPECT_EQ(stored(GameStateManager::ZOQ_KEY_COINS), std::to_string(before + 10)) << "saved at once";
    EXPECT_EQ(board.calls, Strings{"upDateCoinsOnScreen"});
    EXPECT_EQ(sounds(), Strings{"sound/LevelUp_01"});
    EXPECT_EQ(events, (Strings{"hideBannerAds", "Level_Up_Screen"}));

    levelUp->closeButton();
    step(0.5f);
    EXPECT_FALSE(levelUp->isShowing);
    EXPECT_FALSE(visible("levelUpUI"));
    EXPECT_EQ(ads.calls, (Strings{"hideBannerAds", "showAd", "showBannerAds"}));

    // The same main level again (another category's progress put "LEVEL" back), also after a
    // restart: no coins, and no "+10" on show.
    restart();
    reachMainLevel(3);
    levelUp->showLevelUpWithAni();
    EXPECT_EQ(gsm().getCoins(), before + 10);
    EXPECT_FALSE(levelUpNode->find("levelUpCoins")->activeSelf());
    levelUp->closeButton();
    // The next main level pays again; each category has its own.
    reachMainLevel(4);
    levelUp->showLevelUpWithAni();
    EXPECT_EQ(gsm().getCoins(), before + 20);
    EXPECT_TRUE(levelUpNode->find("levelUpCoins")->activeSelf());
}

TEST_F(RewardPanelsTest, LevelUpCoinsAndTheirMarkAreOneSave) {
    reachMainLevel(2);
    int64_t before = gsm().getCoins();
    fakes.prefs.resetFlushCount();
    EXPECT_TRUE(gsm().payMainLevelUpCoins(2));
    EXPECT_EQ(fakes.prefs.flushCount(), 1);
    fakes.prefs.crash();
    EXPECT_EQ(restart().getCoins(), before + 10);
    EXPECT_FALSE(gsm().payMainLevelUpCoins(2));
}

TEST_F(RewardPanelsTest, TreasureBoxShowsItsCountAndPaysTheWholeWalletOnce) {
    struct Case {
        int32_t wallet;
        const char *title, *button, *icon;
        int64_t paid;
    } cases[] = {
        {0, "0/10 Coins", "Back", "treasure--box-close", 0},
        {9, "9/10 Coins", "Back", "treasure--box-close", 0},
        {10, "10/10 Coins", "Claim", "treasure--box-open", 10},
        {25, "25/10 Coins", "Claim", "treasure--box-open", 25},   // a notification's wallet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallet);
        gsm().setFreeAdCount(c.wallet);
        int64_t before = gsm().getCoins();
        events.clear();
        box->showWithAni();
        step(0.5f);
        EXPECT_EQ(text("teasureCount"), c.title);
        EXPECT_EQ(text("teasureBtnText"), c.button);
        EXPECT_EQ(boxNode->find("teasureIcon")->sprite()->picture, c.icon);
        fakes.prefs.resetFlushCount();
        box->buttonClicked();
        box->buttonClicked();   // a second tap while it closes
        step(0.5f);
        EXPECT_FALSE(visible("teasureBoxUI"));
        EXPECT_EQ(gsm().getCoins(), before + c.paid);
        EXPECT_EQ(gsm().freeAdCount(), c.paid ? 0 : c.wallet);
        EXPECT_EQ(events, c.paid ? (Strings{"UI_TEASURE", "CW_CLAIM"}) : Strings{"UI_TEASURE"});
        if (c.paid) {
            EXPECT_EQ(fakes.prefs.flushCount(), 1) << "the coins and the empty wallet in one save";
            box->showWithAni();
            EXPECT_EQ(text("teasureCount"), "0/10 Coins");
            box->buttonClicked();
            step(0.5f);
        }
    }
}

TEST_F(RewardPanelsTest, BackKeyClosesTheBoxAndKeepsItsCoins) {
    gsm().setFreeAdCount(12);
    box->showWithAni();
    EXPECT_TRUE(box->isOpen());
    box->closeByBackKey();
    step(0.5f);
    EXPECT_FALSE(visible("teasureBoxUI"));
    EXPECT_EQ(gsm().freeAdCount(), 12);
}
