#pragma once
// The decisions between two levels, apart from the screen that carries them out: what a solved
// level pays, whether an interstitial follows it, which panel opens once the coin clip has
// played, and which prompts a new level schedules. Every rule takes what it decides on as plain
// values, so it can be checked without a screen, a store or a clock.
#include <cstdint>
#include <string>

namespace wl {

class LevelFlow {
public:
    // ---- the solved level
    // 20 coins for the very first level of a new player (no level solved before), 10 for a daily
    // puzzle, 2 otherwise.
    static int32_t levelReward(const std::string& levelId, bool daily, bool solvedBefore);
    // How long the reward coin flies before the panel behind it hides, in seconds.
    static float coinFlightTime(int32_t coins) { return float(coins) * 0.15f + 1.0f; }

    // ---- a category with no level left
    // The player moves on from a finished general category to the kids pictures, and from any
    // other finished category to the general one.
    static int32_t categoryAfterFinished(int32_t finished);
    // What the alert says when the player has been moved on from `finished`; "" when it says
    // nothing (the logo and daily categories).
    static std::string finishedCategoryMessage(int32_t finished);

    // ---- the interstitial after a solved level
    struct AdInputs {
        int subLevel = 1, mainLevel = 1;   // of the solved level, before its id moves on
        bool generalCategory = true;
        bool newPlayer = true;             // the new-player rule is still on ("isNewUserAd" is "")
        int adLevelCount = 2;              // the remote count
    };
    struct AdDecision {
        bool show = false;
        bool endNewPlayerRule = false;     // store "yesss" under "isNewUserAd"
    };
    // The level-count rule: a new player in main level 1 of the general category sees one after
    // sub-levels 3 and 6 only; afterwards every sub-level that is a multiple of the remote count
    // (-1 and 1: every level).
    // An interstitial follows when ads are on for the player, the remote settings want one after
    // levels, and this rule says so (the game screen's doShowAd).
    static AdDecision AdLogicSecondary(const AdInputs& in);

    // ---- once the coin clip has played
    enum class AfterLevel { MainLevelUp, CategoryMenu, QuestMenu, TreasureBoxCheck };
    struct AfterInputs {
        int storedLevel = 0;        // the preference "LEVEL": the main level of the last decision
        int level = 1;              // the main level now
        bool firstLevelDone = false;
        bool shouldShowQuestUI = false;
    };
    // First match wins: a new main level, the very first level, a claimable quest, else the
    // treasure box when it is full.
    static AfterLevel afterLevelComplete(const AfterInputs& in);
    // The treasure box opens by itself once the videos watched reach its size.
    static bool treasureBoxFull(int64_t freeAdCount, int maxAd) { return freeAdCount >= maxAd; }

    // ---- the prompts a new level schedules
    struct Prompts {
        bool rateUs = false;        // ask for a rating
        bool treasureHint = false;  // the one-time treasure-box tip and blinking
    };
    // Rate-us on every fifth sub-level (every third while testing); the treasure-box hint once a
    // video has been watched, until it has been shown.
    // (Their delays are the game screen's tuning values, in its layout.)
    static Prompts levelPrompts(int subLevel, bool testing, int64_t freeAdCount, bool treasureHintShown);
};

} // namespace wl
