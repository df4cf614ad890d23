#pragma once
// The game's fixed values that the game reads: prices, rewards, sound names, analytics names and
// the fixed texts the player sees. The quit question is composed once, on first use, from the
// product name; it is reached through a function of the same name. A value joins this table
// with the code that reads it.
#include <cstdint>
#include <string>

namespace wl {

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

    // "Are you sure you want to exit " + the product name ("Wordlume" when the platform gives
    // none) + "?", composed on first use.
    static const std::string& TXT_QUIT_APP();
};

// The one-time task a share or the feedback e-mail reports back to the panel that started it.
enum ZOQTasks : int32_t {
    ZOQTaskFacebookShare = 0,
    ZOQTaskTwitterShare = 1,
    ZOQTaskFeedback = 2,
};

} // namespace wl
