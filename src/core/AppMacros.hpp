#pragma once
// The game's fixed values that the game reads: prices, rewards, sound names, analytics names and
// the fixed texts the player sees. The quit question is composed once, on first use, from the
// product name; it is reached through a function of the same name. A value joins this table
// with the code that reads it.
#include <cstdint>
#include <string>

namespace wl {

// The kind of a local notification; its number travels as the notification's "data".
enum class NotifType : int32_t { DailyRwd = 0, ComeBack = 1, RwdExpire = 2, CoinWallet = 3, General = 4, Push = 5 };

class AppMacros {
public:
    // ---- coins, prices and rewards
    static constexpr int32_t FIRST_LVL_UP_COINS = 20;
    static constexpr int32_t LEVEL_UP_COINS = 2;
    static constexpr int32_t DAILY_PUZZLE_COINS = 10;
    static constexpr int32_t DEFAULT_GAME_COINS = 100;
    static constexpr int32_t SOLVE_QUEST_COINS = 70;
    static constexpr int32_t REMOVE_LETTER_COINS = 20;
    static constexpr int32_t EXPOSE_LETTER_COINS = 20;
    static constexpr int32_t SHOW_PIC_COINS = 35;
    static constexpr int32_t MAIN_LEVEL_UP_COINS = 10;
    static constexpr int32_t VIDEO_AD_COINS = 15;          // a rewarded video's standard payout
    static constexpr int32_t TWITTER_SHARE_BONUS = 15;     // the one-time share and feedback bonuses
    static constexpr int32_t FEEDBACK_SENT_BONUS = 15;
    static constexpr int32_t FACEBOOK_SHARE_BONUS = 15;

    // ---- sound file names
    static inline const std::string ZOQ_SOUND_BTN_CLICK = "ButtonClick_01.mp3";
    static inline const std::string ZOQ_SOUND_ADD_COINS = "CoinFly_01.mp3";
    static inline const std::string ZOQ_SOUND_CORRECT = "Correct_01.mp3";
    static inline const std::string ZOQ_SOUND_INCORRECT = "Incorrect_01.mp3";
    static inline const std::string ZOQ_SOUND_LETTER_APPEAR = "LettersAppear_01.mp3";
    static inline const std::string ZOQ_SOUND_LEVEL_UP = "LevelUp_01.mp3";
    static inline const std::string ZOQ_SOUND_COIN_EXPOSE_LETTER = "PowerExposeLetter_01.mp3";
    static inline const std::string ZOQ_SOUND_COIN_REMOVE_LETTER = "PowerRemoveLetters_01.mp3";
    static inline const std::string ZOQ_SOUND_COIN_SOLVE_QUEST = "PowerSolveQuestion_01.mp3";
    static inline const std::string ZOQ_SOUND_WINDOW_APPEAR = "WindowAppear_01.mp3";
    static inline const std::string ZOQ_SOUND_WINDOW_DISAPPEAR = "WindowDisappear_01.mp3";

    // ---- analytics screen names and a preference key
    static inline const std::string ZOQ_SCREEN_HINT = "UI_HINT";
    static inline const std::string ZOQ_SCREEN_SETTINGS = "UI_SETT";
    static inline const std::string ZOQ_SCREEN_TEASURE = "UI_TEASURE";
    static inline const std::string ZOQ_SCREEN_INAPP = "UI_INAPP";
    static inline const std::string RATE_US_KEY = "RATE_US";

    // ---- texts shown to the player
    static inline const std::string ZOQ_LEVELS_COMPLETED_TITLE = "Coming Soon!";
    static inline const std::string ZOQ_LEVELS_COMPLETED_MESSAGE =
        "You have completed all the levels! Stay tune for the new and exciting levels.";
    static inline const std::string ZOQ_LEVELS_COMPLETED_CAT_GEN =
        "You have completed all the levels of 'General Category'! So you have been Re-Directed to 'TeenAge Pictures' category.";
    static inline const std::string ZOQ_LEVELS_COMPLETED_CAT_KID =
        "You have completed all the levels of 'TeenAge Category'! So you have been Re-Directed to 'General Pictures' category.";
    static inline const std::string ZOQ_NO_CHAR_LEFT_TO_EXPOSE = "No character left to expose";
    static inline const std::string TXT_NO = "No";
    static inline const std::string TXT_YES = "Yes";
    static inline const std::string OK = "OK";
    static inline const std::string TXT_LEVEL_UP_MSG = "Congratulations!\nyou have achieved level ";
    static inline const std::string TXT_SKIP = "Skip";
    static inline const std::string TXT_CONGRACTS_MSG = "You have earned 15 Coins.";
    static inline const std::string TXT_NO_AD = "No Ad Available at the moment.Try again later!";
    static inline const std::string TXT_TUTORIAL_COMPLETE =
        "Congratulation! You have successfully completed the tutorial.Keep Playing!";
    static inline const std::string SKIP_TUTORIAL_MSG =
        "Are you sure you want to skip Tutorial? You won't be able to play tutorial again.";
    static inline const std::string ERROR = "Error";
    static inline const std::string ZOQ_FB_IMAGE_HELP_MESSAGE = "Help me solve this puzzle!";

    // ---- analytics event names
    static inline const std::string ZOQ_EVENT_EXPOSE_LETTER = "EXPOSE_LETTER";
    static inline const std::string ZOQ_EVENT_REMOVE_LETTERS = "REMOVE_LETTERS";
    static inline const std::string ZOQ_EVENT_1ST_PIC = "F_PIC";
    static inline const std::string ZOQ_EVENT_2ND_PIC = "S_PIC";
    static inline const std::string ZOQ_EVENT_SOLVE_QUESTION = "SOLVE_QUESTION";
    static inline const std::string ZOQ_EVENT_LELVEL_COMPLETES = "ZOQ_ALL_LELVEL_COMPLETES";
    static inline const std::string ZOQ_DAILY_BUTTON_CLICK = "DB_CLICK";
    static inline const std::string ZOQ_DAILY_CLOSE_BUTTON_CLICK = "DB_CLOSE";
    static inline const std::string ZOQ_REWARDS_CLAIM = "RWD_CLAIM";

    // ---- the daily puzzle, the daily reward and the notifications
    static constexpr int32_t FREE_STRUCK_COINS = 30;      // opening the game from the come-back notification
    static constexpr int32_t FREE_COIN_WALLET = 25;       // the treasure box's count, from the coin-wallet one
    static inline const std::string ZOQ_NEW_PUZZLES = "New Daily Puzzles will be updated soon!.";
    static inline const std::string TXT_NETWORK_ERR_TITLE = "Network Error";
    static inline const std::string TXT_NETWORK_ERROR =
        "You need active internet connection to calculate your daily reward. Connect to internet and restart App.";
    static inline const std::string ZOQ_SCREEN_REWARDS_SETTIGNS = "UI_RWD_SETT";
    static inline const std::string ZOQ_SCREEN_REWARDS_DAILY = "UI_RWD_DAILY";
    static inline const std::string TXT_CONGRACTS = "Congratulations";
    static inline const std::string LOCAL_NOTIF_DAILY_RWD_TEXT = "Tap here to claim your daily reward(Free Coins)!.";
    static inline const std::string LOCAL_COMEBACK_NOTIF_TEXT =
        "Tap here to collect your " + std::to_string(FREE_STRUCK_COINS) + " free coins.";
    static inline const std::string LOCAL_TXT_STRUCK_TITLE = "Struck?";
    static inline const std::string LOCAL_COIN_WALLET_FULL_TITLE = "Free Coins! ;) :)";
    static inline const std::string LOCAL_COIN_WALLET_FULL_MSG =
        "Tap here to collect " + std::to_string(FREE_COIN_WALLET) + " Coins.";

    // "Are you sure you want to exit " + the product name ("Wordlume" when the platform gives
    // none) + "?", composed on first use.
    static const std::string& TXT_QUIT_APP();
    // The product name, and the Facebook link share's description: the product name +
    // "! is amazing and addictive guessing game! See the image and guess the word ! Wordlume will
    // entertain you for hours!", composed on first use.
    static const std::string& ZOQ_FB_LEVEL_UP_TITLE();
    static const std::string& ZOQ_FB_SHARE_DESCRIPTION();
};

// The one-time task a share or the feedback e-mail reports back to the panel that started it.
enum ZOQTasks : int32_t {
    ZOQTaskFacebookShare = 0,
    ZOQTaskTwitterShare = 1,
    ZOQTaskFeedback = 2,
    ZOQTASKFBPhotoShare = 4,
    ZOQTASKGCAchievement = 5,
    ZOQTaskFacebookShareLink = 6,
    ZOQTaskTwitterPhotoShare = 7,
};

} // namespace wl
