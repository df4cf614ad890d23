#include <gtest/gtest.h>

#include "core/AppMacros.hpp"

using wl::AppMacros;

TEST(AppMacros, PricesAndRewards) {
    EXPECT_EQ(AppMacros::REMOVE_LETTER_COINS, 20);
    EXPECT_EQ(AppMacros::EXPOSE_LETTER_COINS, 20);
    EXPECT_EQ(AppMacros::SHOW_PIC_COINS, 35);
    EXPECT_EQ(AppMacros::SOLVE_QUEST_COINS, 70);
    EXPECT_EQ(AppMacros::DEFAULT_GAME_COINS, 100);
    EXPECT_EQ(AppMacros::FIRST_LVL_UP_COINS, 20);
    EXPECT_EQ(AppMacros::LEVEL_UP_COINS, 2);
    EXPECT_EQ(AppMacros::DAILY_PUZZLE_COINS, 10);
}

TEST(AppMacros, SharedTextsAndNames) {
    EXPECT_EQ(AppMacros::ZOQ_NOTIF_EXPOSE_LETTER, AppMacros::ZOQ_EVENT_EXPOSE_LETTER);
    EXPECT_EQ(AppMacros::ZOQ_NOTIF_EXPOSE_LETTER, "EXPOSE_LETTER");
    EXPECT_EQ(AppMacros::TXT_LEVEL_UP_MSG, "Congratulations!\nyou have achieved level ");
    EXPECT_EQ(AppMacros::ZOQ_SOUND_CORRECT, "Correct_01.mp3");
    EXPECT_EQ(AppMacros::RATE_US_KEY, "RATE_US");
}

TEST(AppMacros, ComposedTexts) {
    EXPECT_EQ(AppMacros::LOCAL_COMEBACK_NOTIF_TEXT(), "Tap here to collect your 30 free coins.");
    EXPECT_EQ(AppMacros::LOCAL_COIN_WALLET_FULL_MSG(), "Tap here to collect 25 Coins.");
    EXPECT_EQ(AppMacros::ZOQ_FB_LEVEL_UP_TITLE(), "Wordlume");
    EXPECT_EQ(AppMacros::TXT_QUIT_APP(), "Are you sure you want to exit Wordlume?");
    EXPECT_EQ(AppMacros::ZOQ_FB_SHARE_CAPTION(), "Check out this awesome new app!Wordlume on the Google Play Store! Its Free!");
    EXPECT_EQ(AppMacros::ZOQ_FB_SHARE_DESCRIPTION(),
              "Wordlume! is amazing and addictive guessing game! See the image and guess the word ! Wordlume will entertain you for hours!");
}

TEST(AppMacros, Enumerations) {
    EXPECT_EQ(int(AppMacros::QuestType::ClaimDailyRewardFor5Days), 11);
    EXPECT_EQ(int(AppMacros::NotifType::Push), 5);
    EXPECT_EQ(int(AppMacros::ZOQTasks::ZOQTASKFBPhotoShare), 4);   // 3 is not used
    EXPECT_EQ(int(AppMacros::ZOQTasks::ZOQTaskTwitterPhotoShare), 7);
    EXPECT_EQ(int(AppMacros::ZOQALERT::ZOQALertCancelButton), 1);
}
