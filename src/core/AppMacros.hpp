#pragma once
// The game's fixed values: prices, rewards, sound names, analytics names and every fixed text the
// player sees. Six texts are composed once, on first use, from the product name and other values
// of this table; they are reached through functions of the same name.
#include <cstdint>
#include <string>

namespace wl {

class AppMacros {
public:
    // ---- coins, prices and rewards
    static constexpr int32_t FIRST_LVL_UP_COINS = 20;
    static constexpr int32_t LEVEL_UP_COINS = 2;
    static constexpr int32_t DAILY_PUZZLE_COINS = 10;
    static constexpr int32_t MAIN_LEVEL_UP_COINS = 10;
    static constexpr int32_t DEFAULT_GAME_COINS = 100;
    static constexpr int32_t FACEBOOK_SHARE_BONUS = 15;
    static constexpr int32_t TWITTER_SHARE_BONUS = 15;
    static constexpr int32_t FEEDBACK_SENT_BONUS = 15;
    static constexpr int32_t FREE_STRUCK_COINS = 30;
    static constexpr int32_t FREE_COIN_WALLET = 25;
    static constexpr int32_t SOLVE_QUEST_COINS = 70;
    static constexpr int32_t REMOVE_LETTER_COINS = 20;
    static constexpr int32_t EXPOSE_LETTER_COINS = 20;
    static constexpr int32_t SHOW_PIC_COINS = 35;

    // ---- layout values and tags
    static constexpr float TRANSITION_SPEED = 0.3f;
    static constexpr int32_t ALPHA_SPACE_WIDTH = 28;
    static constexpr int32_t ALPHA_SPACE_WIDTH_RATINA = 56;
    static constexpr int32_t MAIN_MENU_BG_TAG = 1234;
    static constexpr int32_t INAPP_LAYER_TAG = 1235;
    static constexpr int32_t LEVEL_IMAGES_BASE_TAG = 1236;
    static constexpr int32_t BLOCKING_LAYER_TAG = 1237;
    static constexpr int32_t ALPHABET_TAG = 1238;
    static constexpr int32_t HINT_MENU_TAG = 1239;
    static constexpr int32_t RATE_US_TAG = 1240;
    static constexpr int32_t GAME_LAYER_TAG = 1241;

    // ---- sound file names
    static inline const std::string ZOQ_SOUND_BTN_CLICK = "ButtonClick_01.mp3";
    static inline const std::string ZOQ_SOUND_BUY_ITEM = "BuyItem_01.mp3";
    static inline const std::string ZOQ_SOUND_ADD_COINS = "CoinFly_01.mp3";
    static inline const std::string ZOQ_SOUND_CORRECT = "Correct_01.mp3";
    static inline const std::string ZOQ_SOUND_INCORRECT = "Incorrect_01.mp3";
    static inline const std::string ZOQ_SOUND_LETTER_ADD = "LetterAdd_01.mp3";
    static inline const std::string ZOQ_SOUND_LETTER_REMOVE = "LetterRemove_01.mp3";
    static inline const std::string ZOQ_SOUND_LETTER_APPEAR = "LettersAppear_01.mp3";
    static inline const std::string ZOQ_SOUND_LEVEL_UP = "LevelUp_01.mp3";
    static inline const std::string ZOQ_SOUND_COIN_EXPOSE_LETTER = "PowerExposeLetter_01.mp3";
    static inline const std::string ZOQ_SOUND_COIN_REMOVE_LETTER = "PowerRemoveLetters_01.mp3";
    static inline const std::string ZOQ_SOUND_COIN_SOLVE_QUEST = "PowerSolveQuestion_01.mp3";
    static inline const std::string ZOQ_SOUND_WINDOW_APPEAR = "WindowAppear_01.mp3";
    static inline const std::string ZOQ_SOUND_WINDOW_DISAPPEAR = "WindowDisappear_01.mp3";

    // ---- message names
    static inline const std::string MAIN_LEVEL_UP = "MAIN_LEVEL_UP";
    static inline const std::string ZOQ_NOTIF_UPDATE_COINS = "UPDATE_COINS_SCREEN";
    static inline const std::string ZOQ_NOTIF_SOLVE_QUEST = "SOLVE_QUEST";
    static inline const std::string ZOQ_NOTIF_EXPOSE_LETTER = "EXPOSE_LETTER";
    static inline const std::string ZOQ_NOTIF_REMOVE_LETTER = "REMOVE_LETTER";
    static inline const std::string ZOQ_NOTIF_SHOW_INAPP_MENU = "SHOW_INAPP_MENU";
    static inline const std::string ZOQ_NOTIF_ENABLE_TOUCHES = "ENABLE_TOUCHES";
    static inline const std::string ZOQ_NOTIF_ENABLE_ALPHABET = "ENABLE_ALPHABET";
    static inline const std::string ZOQ_NOTIF_DISABLE_ALPHABET = "DISABLE_ALPHABET";
    static inline const std::string ZOQ_NOTIF_RESET_ALPHABET_POSITION = "RESET_ALPHABET_POSITION";
    static inline const std::string ZOQ_NOTIF_SET_NORMAL_ALPHA_IMAGE = "SET_NORMAL_ALPHA_IMAGE";
    static inline const std::string ZOQ_NOTIF_SET_ERROR_ALPHA_IMAGE = "SET_ERROR_ALPHA_IMAGE";
    static inline const std::string ZOQ_NOTIF_STOP_ALL_ALPHABETS_ACTIONS = "STOP_ALL_ALPHABETS_ACTIONS";
    static inline const std::string ZOQ_NOTIF_EMPTY_SPACE_AVAILABLE = "EMPTY_SPACE_AVAILABLE";
    static inline const std::string ZOQ_NOTIF_EMPTY_SPACE_NOT_AVAILABLE = "EMPTY_SPACE_NOT_AVAILABLE";

    // ---- analytics event names, screen names and a preference key
    static inline const std::string ZOQ_EVENT_RATE_LATER = "RATE_LATER";
    static inline const std::string ZOQ_EVENT_RATE_NOW = "RATE_NOW";
    static inline const std::string ZOQ_EVENT_EXPOSE_LETTER = "EXPOSE_LETTER";
    static inline const std::string ZOQ_EVENT_REMOVE_LETTERS = "REMOVE_LETTERS";
    static inline const std::string ZOQ_EVENT_1ST_PIC = "F_PIC";
    static inline const std::string ZOQ_EVENT_2ND_PIC = "S_PIC";
    static inline const std::string ZOQ_EVENT_SOLVE_QUESTION = "SOLVE_QUESTION";
    static inline const std::string ZOQ_EVENT_BUTTON_PRESS = "ZOQ_BUTTON_PRESS";
    static inline const std::string ZOQ_EVENT_LELVEL_COMPLETES = "ZOQ_ALL_LELVEL_COMPLETES";
    static inline const std::string ZOQ_EVENT_USER_INTERACTION = "ZOQ_CAT_USER_INTERACTION";
    static inline const std::string ZOQ_EVENT_CAT_GAME_COMPLETE = "ZOQ_CAT_ALL_LEVEL_COMPLETES";
    static inline const std::string ZOQ_EVENT_LEVEL_UP = "LEVEL_UP_%i";
    static inline const std::string ZOQ_DAILY_BUTTON_CLICK = "DB_CLICK";
    static inline const std::string ZOQ_DAILY_CLOSE_BUTTON_CLICK = "DB_CLOSE";
    static inline const std::string ZOQ_SCREEN_REWARDS_SETTIGNS = "UI_RWD_SETT";
    static inline const std::string ZOQ_SCREEN_REWARDS_DAILY = "UI_RWD_DAILY";
    static inline const std::string ZOQ_SCREEN_INAPP = "UI_INAPP";
    static inline const std::string ZOQ_SCREEN_HINT = "UI_HINT";
    static inline const std::string ZOQ_SCREEN_TEASURE = "UI_TEASURE";
    static inline const std::string ZOQ_SCREEN_SETTINGS = "UI_SETT";
    static inline const std::string ZOQ_REWARDS_CLAIM = "RWD_CLAIM";
    static inline const std::string RATE_US_KEY = "RATE_US";

    // ---- texts shown to the player
    static inline const std::string ZOQ_LEVELS_COMPLETED_TITLE = "Coming Soon!";
    static inline const std::string ZOQ_NEW_PUZZLES = "New Daily Puzzles will be updated soon!.";
    static inline const std::string ZOQ_LEVELS_COMPLETED_MESSAGE =
        "You have completed all the levels! Stay tune for the new and exciting levels.";
    static inline const std::string ZOQ_LEVELS_COMPLETED_CAT_GEN =
        "You have completed all the levels of 'General Category'! So you have been Re-Directed to 'TeenAge Pictures' category.";
    static inline const std::string ZOQ_LEVELS_COMPLETED_CAT_KID =
        "You have completed all the levels of 'TeenAge Category'! So you have been Re-Directed to 'General Pictures' category.";
    static inline const std::string ZOQ_FB_PHOTO_SHARE_CONFIRMATION = "Do you want to share you screen shot on facebook?";
    static inline const std::string ZOQ_FB_PHOTO_SHARE_CONFIRM = "Post to Facebook";
    static inline const std::string ZOQ_CANCEL = "Cancel";
    static inline const std::string ZOQ_FB_SHARE_DONE = "Screenshot shared on facebook.";
    static inline const std::string ZOQ_FB_SHARE_NOT_DONE = "Unable to share! Try again later.";
    static inline const std::string ZOQ_NO_CHAR_LEFT_TO_EXPOSE = "No character left to expose";
    static inline const std::string TXT_LEVEL_UP_MSG = "Congratulations!\nyou have achieved level ";
    static inline const std::string TXT_TUTORIAL_COMPLETE =
        "Congratulation! You have successfully completed the tutorial.Keep Playing!";
    static inline const std::string SKIP_TUTORIAL_MSG =
        "Are you sure you want to skip Tutorial? You won't be able to play tutorial again.";
    static inline const std::string TXT_SKIP = "Skip";
    static inline const std::string TXT_NO = "No";
    static inline const std::string TXT_YES = "Yes";
    static inline const std::string TXT_NO_AD = "No Ad Available at the moment.Try again later!";
    static inline const std::string TXT_TIP = "Tip";
    static inline const std::string TXT_TIP_MSG =
        "Struck? Use Hint button to solve or click on share button to ask the answer from your friends.";
    static inline const std::string TXT_CONGRACTS = "Congratulations";
    static inline const std::string TXT_CONGRACTS_MSG = "You have earned 15 Coins.";
    static inline const std::string TXT_COMEBACK_FREE_COIN_MSG = "You have received 20 free coins!";
    static inline const std::string RATE_US_MESSAGE = "You seems enjoying Wordlume. Please rate us!";
    static inline const std::string ZOQ_FB_LEVEL_UP_DESCRIPTION = "I have achieved level %i on this awesome app, come and play!";
    static inline const std::string ZOQ_FB_LEVEL_UP_CAPTION = "Level Achievement!";
    static inline const std::string TXT_NETWORK_ERROR =
        "You need active internet connection to calculate your daily reward. Connect to internet and restart App.";
    static inline const std::string TXT_NETWORK_ERR_TITLE = "Network Error";
    static inline const std::string ZOQ_FB_IMAGE_HELP_MESSAGE = "Help me solve this puzzle!";
    static inline const std::string OK = "OK";
    static inline const std::string ERROR = "Error";
    static inline const std::string LOCAL_NOTIF_DAILY_RWD_TEXT = "Tap here to claim your daily reward(Free Coins)!.";
    static inline const std::string LOCAL_RWD_EXP_NOTIF_TEXT = "Your daily reward has expired!";
    static inline const std::string LOCAL_NOTIF_TEXT = "Exciting quests are waiting for you.";
    static inline const std::string LOCAL_TXT_STRUCK_TITLE = "Struck?";
    static inline const std::string LOCAL_COIN_WALLET_FULL_TITLE = "Free Coins! ;) :)";

    // ---- the six composed texts, built once on first use
    static const std::string& ZOQ_FB_LEVEL_UP_TITLE();
    static const std::string& TXT_QUIT_APP();
    static const std::string& ZOQ_FB_SHARE_DESCRIPTION();
    static const std::string& ZOQ_FB_SHARE_CAPTION();
    static const std::string& LOCAL_COMEBACK_NOTIF_TEXT();
    static const std::string& LOCAL_COIN_WALLET_FULL_MSG();

    // ---- links: settings of this build (the game's pages and pictures)
    static inline const std::string ZOQ_FB_LEVEL_IMAGE_URL = "https://wordlume.example/share/level.png";
    static inline const std::string ZOQ_FB_ZOQ_ICON = "https://wordlume.example/share/icon.png";
    static inline const std::string ZOQ_IOS_URL_FOR_SHARING = "https://wordlume.example/ios";
    static inline const std::string ZOQ_BANNER = "https://wordlume.example/share/banner.png";
    static inline const std::string ZOQ_PRODUCTION_BUILD_URL_ANDROID = "https://wordlume.example/android";
    static inline const std::string ZOQ_PRODUCTION_BUILD_URL_IOS = "https://wordlume.example/ios";

    // ---- enumerations
    enum class QuestType : int32_t {
        facebookShare = 0,
        twitterShare = 1,
        sendFeedback = 2,
        solveWithoutHint = 3,
        hintRemoveLetters = 4,
        hintExposeLetters = 5,
        hintSolve = 6,
        hintShowFirstP = 7,
        hintShowSecondP = 8,
        watchVideoAd = 9,
        ClaimDailyReward = 10,
        ClaimDailyRewardFor5Days = 11,
    };
    enum class NotifType : int32_t { DailyRwd = 0, ComeBack = 1, RwdExpire = 2, CoinWallet = 3, General = 4, Push = 5 };
    enum class alphaColorScheme : int32_t { Default = 0, Dark = 1, Light = 2 };
    enum class ZOQTasks : int32_t {
        ZOQTaskFacebookShare = 0,
        ZOQTaskTwitterShare = 1,
        ZOQTaskFeedback = 2,
        ZOQTASKFBPhotoShare = 4,
        ZOQTASKGCAchievement = 5,
        ZOQTaskFacebookShareLink = 6,
        ZOQTaskTwitterPhotoShare = 7,
    };
    enum class FBActions : int32_t { FBActionNone = 0, FBActionShare = 1, FBActionLevelUp = 2 };
    enum class ZOQALERT : int32_t { ZOQALERTOkButton = 0, ZOQALertCancelButton = 1 };

    // The product name the composed texts were built from ("Wordlume" when the platform gives none).
    static const std::string& productName();
};

} // namespace wl
