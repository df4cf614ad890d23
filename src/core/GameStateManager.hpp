#pragma once
// The one owner of the player's progress. It loads the progress record and the cache of the level
// being played at start, writes every change to the preference store the moment it happens, and
// answers every question about coins, levels, categories, hints and one-time flags. Its compound
// changes (a new game, a full save, the next level with its cleared cache) are each one commit;
// what a whole player action changes is grouped by the caller with a PlayerAction
// (core/PlayerAction.hpp), so that too is saved in one commit.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameCache.hpp"
#include "core/UserInfo.hpp"

namespace wl {

class GameStateManager {
public:
    // ---- preference keys (encoded text values)
    static inline const std::string ZOQ_KEY_COINS = "value";
    static inline const std::string ZOQ_KEY_MAIN_LEVEL = "mlvalue";
    static inline const std::string ZOQ_KEY_SUB_LEVEL = "slvalue";
    static inline const std::string ZOQ_KEY_ADS = "avalue";
    static inline const std::string ZOQ_KEY_SOUND = "svalue";
    static inline const std::string ZOQ_KEY_FEEDBACK = "evalue";
    static inline const std::string ZOQ_KEY_FACEBOOK = "fvalue";
    static inline const std::string ZOQ_KEY_TWITTER = "tvalue";
    static inline const std::string ZOQ_KEY_SOLVE_COUNT = "scvalue";
    static inline const std::string ZOQ_KEY_DAILY_REWARD = "gkdr";
    static inline const std::string ZOQ_FREE_HINT_EXPOSE = "freeExpose";
    static inline const std::string ZOQ_FREE_HINT_REMOVE = "freeRemove";
    static inline const std::string ZOQ_FREE_HINT_1ST_PIC = "free1stPic";
    static inline const std::string ZOQ_FREE_HINT_2nd_PIC = "free2ndPic";
    static inline const std::string ZOQ_FREE_HINT_SOLVE = "freeSolve";
    static inline const std::string ZOQ_HINT_EXPOSE = "ExposeU";
    static inline const std::string ZOQ_HINT_REMOVE = "RemoveU";
    static inline const std::string ZOQ_HINT_1ST_PIC = "firstPicU";
    static inline const std::string ZOQ_HINT_2nd_PIC = "free2ndPicU";
    static inline const std::string ZOQ_HINT_SOLVE = "SolveU";
    static inline const std::string ZOQ_VIDEO_WATCH = "VideoWatch";
    static inline const std::string ZOQ_SOVLE_WOH5 = "solveH5";
    static inline const std::string ZOQ_SOVLE_WOH10 = "solveH10";
    static inline const std::string ZOQ_SOVLE_WOH15 = "solveH15";
    static inline const std::string ZOQ_KEY_TUTORIAL = "stValue";
    // + the category id: the highest main level whose level-up coins were paid
    static inline const std::string ZOQ_KEY_LEVEL_UP_PAID = "luPaid";
    static inline const std::string ZOQ_GAME_STATE_IDENTIFIER = "uInfo";
    // Plain integer preferences of the store.
    static inline const std::string FIRST_RUN_KEY = "firstRun";        // 1 once a state was saved here
    static inline const std::string CONVERSION_KEY = "1.01";           // 1 once the one-time conversion ran
    static inline const std::string CONVERSION_VERSION = "1.01";       // the build that converts
    static inline const std::string TUTORIAL_DONE_TEXT = "anyvalue-DoesntMatter";

    static GameStateManager& Instance();
    // Drops the instance (its record and cache); the next Instance() starts empty. For tests.
    static void resetInstance();

    // ---- start and whole state
    void loadGame();
    void createDefaultGameState();
    void saveGame();
    void changeGameStateSavingMethod();
    void loadCache();
    void resetCache();

    // ---- coins
    int64_t getCoins() const;
    void addCoins(int64_t pCoins);
    bool deductCoins(int64_t pCoins);

    // ---- levels and categories
    std::string getUserLevel() const;
    int getLevel() const;
    int getUserCurrentSubLevel() const;
    std::string getCurrentLevelWord() const;
    std::vector<std::string> getCurrentLevelImages() const;
    std::vector<std::string> getCurrentLevelNames() const;
    void levelUp();
    int32_t userCategory() const;
    void updateCategory(int32_t catId);
    void reloadCategoryFromDisk();
    int completedLevelCount() const;
    // Some level of some category has been solved.
    bool hasSolvedAnyLevel() const { return completedLevelCount() > 0; }
    bool isFirstLevelDone() const;
    void firstLevelDone();

    // ---- hints and streak
    bool isFreeExposeUsed() const;
    bool isFreeRemoveUsed() const;
    bool isFreeSolveUsed() const;
    bool isFree1stPicUsed() const;
    bool isFree2ndPicUsed() const;
    void freeExposeUsed();
    void freeRemoveUsed();
    void freeSolveUsed();
    void free1stPicUsed();
    void free2ndPicUsed();
    // One-time marks: setting one, with any value, marks it for good and saves it.
    bool solveHintUsed() const { return solveHintUsed_; }
    void setSolveHintUsed(bool) { setMark(solveHintUsed_, ZOQ_HINT_SOLVE); }
    bool exposeHintUsed() const { return exposeHintUsed_; }
    void setExposeHintUsed(bool) { setMark(exposeHintUsed_, ZOQ_HINT_EXPOSE); }
    bool removeHintUsed() const { return removeHintUsed_; }
    void setRemoveHintUsed(bool) { setMark(removeHintUsed_, ZOQ_HINT_REMOVE); }
    bool showFPicUsed() const { return showFPicUsed_; }
    void setShowFPicUsed(bool) { setMark(showFPicUsed_, ZOQ_HINT_1ST_PIC); }
    bool showSPicUsed() const { return showSPicUsed_; }
    void setShowSPicUsed(bool) { setMark(showSPicUsed_, ZOQ_HINT_2nd_PIC); }
    bool videoAdWatched() const { return videoAdWatched_; }
    void setVideoAdWatched(bool) { setMark(videoAdWatched_, ZOQ_VIDEO_WATCH); }
    bool solveWOH5() const { return solveWOH5_; }
    void setSolveWOH5(bool) { setMark(solveWOH5_, ZOQ_SOVLE_WOH5); }
    bool solveWOH10() const { return solveWOH10_; }
    void setSolveWOH10(bool) { setMark(solveWOH10_, ZOQ_SOVLE_WOH10); }
    bool solveWOH15() const { return solveWOH15_; }
    void setSolveWOH15(bool) { setMark(solveWOH15_, ZOQ_SOVLE_WOH15); }
    int32_t solveCount() const;
    // Sends HintFreeStreak when the count reaches 5, 10 or 15 (the streak achievements).
    void setSolveCount(int32_t v);

    // ---- rewards, sound, ads and one-time flows
    bool isFbSharedForCoins() const;
    bool isTwitterSharedForCoins() const;
    bool isFeedbackSentForCoins() const;
    void setFbSharedForCoinsDone();
    void setTwitterSharedForCoinsDone();
    void setFeedbackSentForCoinsDone();
    bool isSoundMute() const;
    void setSoundMute(bool pIsEnable);
    bool shouldShowAds() const;
    bool shouldShowAdAfterEveryLevel() const { return shouldShowAdAfterEveryLevel_; }
    void updateAdAfterEveryLevel();
    int32_t freeAdCount() const;
    void setFreeAdCount(int32_t v);
    bool adIndicator() const;
    void adIndicatorShown();
    // The "+10" of the main-level-up screen, paid once for each main level of each category: true
    // when it was paid now (the coins and the mark are saved together), false when that level
    // (or a higher one) of the current category was paid for before.
    bool payMainLevelUpCoins(int mainLevel);
    bool isTutorialCompleted() const;
    void markTutorialDone();
    void setDailyRewardClaimed(int count);
    bool isDailyRewardClaimed() const;
    bool isDailyRewardClaimedConnsective5Days() const;

    // The progress record; null until loadGame or createDefaultGameState has run.
    const UserInfo* user() const { return user_ ? &*user_ : nullptr; }

    GameCache cache;                    // the unfinished level of the current category
    bool isTesting = false;             // test build (copied from the loading screen)
    bool isFirstRun = false;            // first start on this device
    bool isTutorialSKipped = false;

private:
    GameStateManager() = default;
    void loadFromKeys();
    bool hasKeyedProgress() const;
    void setMark(bool& mark, const std::string& key);
    void saveFlag(const std::string& key, bool v);
    void saveLevelOf(int32_t categoryId);
    static std::string levelKeyM(int32_t categoryId);
    static std::string levelKeyS(int32_t categoryId);

    std::optional<UserInfo> user_;
    bool shouldShowAdAfterEveryLevel_ = false;
    bool solveHintUsed_ = false, exposeHintUsed_ = false, removeHintUsed_ = false, showFPicUsed_ = false,
         showSPicUsed_ = false, videoAdWatched_ = false, solveWOH5_ = false, solveWOH10_ = false, solveWOH15_ = false;
};

} // namespace wl
