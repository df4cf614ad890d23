#pragma once
// One player's progress: coins, the level id of each category, the category being played, the
// one-time free hints, the sharing rewards granted, sound and ads switches, and a few counters.
// Level ids have the form M-S (main level, sub-level), "1-1" being the first of every category.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace wl {

class UserInfo {
public:
    // ---- categories
    static constexpr int32_t DEF_CAT = 0;
    static constexpr int32_t KID_CAT = 1;
    static constexpr int32_t LOGO_CAT = 2;
    static constexpr int32_t DAILY_CAT = 3;

    // ---- preference keys of the record's own fields
    static inline const std::string ZOQ_ADS_COUNT = "adCount";
    static inline const std::string ZOQ_AD_INDICATOR_SHOWN = "adIndicatorS";
    static inline const std::string ZOQ_CAT = "catZOQ";
    static inline const std::string ZOQ_USER_LVL_CAT_M = "svlZOQCat";   // kids main level
    static inline const std::string ZOQ_USER_LVL_CAT_S = "mvlZOQCat";   // kids sub-level
    static inline const std::string ZOQ_LOGO_CAT_M = "logoZOQMCat";
    static inline const std::string ZOQ_LOGO_CAT_S = "logoZOQSCat";
    static inline const std::string ZOQ_DAILY_CAT_M = "dailyZOMQCat";
    static inline const std::string ZOQ_DAILY_CAT_S = "dailyZOQSCat";
    static inline const std::string ZOQ_F_LEVEL = "zoqflevel";

    // ---- member names of the older JSON form
    static inline const std::string ZOQ_COINS = "coins";
    static inline const std::string ZOQ_USER_LEVEL = "user_level";
    static inline const std::string ZOQ_IS_FB_SHARED = "isFbShared";
    static inline const std::string ZOQ_IS_TWITER_SHARED = "isTwitterShared";
    static inline const std::string ZOQ_IS_SOUND_MUTE = "isSoundMute";
    static inline const std::string ZOQ_IS_FEEDBACK_SENT = "isFeedbackSent";
    static inline const std::string ZOQ_SHOULD_SHOW_ADS = "shouldShowAds";
    static inline const std::string ZOQ_FREE_HINT_EXPOSE = "freeExpose";
    static inline const std::string ZOQ_FREE_HINT_REMOVE = "freeRemove";
    static inline const std::string ZOQ_FREE_HINT_1ST_PIC = "free1stPic";
    static inline const std::string ZOQ_FREE_HINT_2nd_PIC = "free2ndPic";
    static inline const std::string ZOQ_FREE_HINT_SOLVE = "freeSolve";

    // Every field zero, false or empty.
    UserInfo() = default;
    UserInfo(int64_t pCoin, std::string pUserLevel, bool pShouldShowAds, bool pIsFbShared, bool pIsTwitterShared,
             bool pIsFeedbackSent, bool pIsSoundMute, bool solveUsed, bool removeUsed, bool exposeUsed, bool fPic,
             bool sPic, int32_t adCount, bool adIndctr, int32_t pCat);
    // The older JSON form (one object of the members above).
    explicit UserInfo(const nlohmann::json& pInfo);

    // ---- the current level id (of the category being played)
    std::string userLevel() const;
    void setUserLevel(const std::string& v);
    // The level id of any category; "" for an id outside 0..3.
    std::string levelIdOf(int32_t categoryId) const;

    // ---- level queries (-1 for an id without "-", starting with "-", or with a part that is not
    //      a decimal number; -1 for a category outside 0..3)
    int getLevel() const;
    int getSubLevel() const;
    int getStateSubLevel() const { return getSubLevel(); }
    int getMainLevel(int32_t categoryId) const;
    int getSubLevel(int32_t categoryId) const;
    int getMainLevelCount(int32_t categoryId) const;
    int getSubLevelCount(int32_t categoryId) const;
    void setLevel(const std::string& pMainLevel, const std::string& pSubLevel);
    void setKidLevel(const std::string& pMainLevel, const std::string& pSubLevel);
    void setLogoLevle(const std::string& pMainLevel, const std::string& pSubLevel);
    void setDailyLevel(const std::string& pMainLevel, const std::string& pSubLevel);
    // Next sub-level when the catalogue has it, else the first sub-level of the next main level.
    void levelUp();

    // Parses "M-S"; false (and -1, -1) when it has no usable form.
    static bool parseLevelId(const std::string& id, int& main, int& sub);

    // ---- coins (never negative; these do not save)
    int64_t coins() const { return coins_; }
    void setCoins(int64_t v) { if (v >= 0) coins_ = v; }
    void addCoins(int64_t pCoins);
    void deductCoins(int64_t pCoins);

    // ---- switches, rewards and counters
    bool shouldShowAds() const { return shouldShowAds_; }
    void setShouldShowAds(bool v) { shouldShowAds_ = v; }
    bool isSoundMute() const { return isSoundMute_; }
    void setIsSoundMute(bool v) { isSoundMute_ = v; }
    bool isFbShared() const { return isFbShared_; }
    void setIsFbShared(bool v) { isFbShared_ = v; }
    bool isTwitterShared() const { return isTwitterShared_; }
    void setIsTwitterShared(bool v) { isTwitterShared_ = v; }
    bool isFeedbackSent() const { return isFeedbackSent_; }
    void setIsFeedbackSent(bool v) { isFeedbackSent_ = v; }
    bool isFreeHintExposeUsed() const { return isFreeHintExposeUsed_; }
    void setIsFreeHintExposeUsed(bool v) { isFreeHintExposeUsed_ = v; }
    bool isFreeHintRemoveUsed() const { return isFreeHintRemoveUsed_; }
    void setIsFreeHintRemoveUsed(bool v) { isFreeHintRemoveUsed_ = v; }
    bool isFreeHint1stPicUsed() const { return isFreeHint1stPicUsed_; }
    void setIsFreeHint1stPicUsed(bool v) { isFreeHint1stPicUsed_ = v; }
    bool isFreeHint2ndPicUsed() const { return isFreeHint2ndPicUsed_; }
    void setIsFreeHint2ndPicUsed(bool v) { isFreeHint2ndPicUsed_ = v; }
    bool isFreeHintSolveUsed() const { return isFreeHintSolveUsed_; }
    void setIsFreeHintSolveUsed(bool v) { isFreeHintSolveUsed_ = v; }
    int32_t freeAdCount() const { return freeAdCount_; }
    void setFreeAdCount(int32_t v) { freeAdCount_ = v; }
    int32_t categoryId() const { return categoryId_; }
    void setCategoryId(int32_t v) { categoryId_ = v; }
    bool isFirstLevelDone() const { return isFirstLevelDone_; }
    void setIsFirstLevelDone(bool v) { isFirstLevelDone_ = v; }
    bool adIndicator() const { return adIndicator_; }
    void setAdIndicator(bool v) { adIndicator_ = v; }

    int32_t solveCount = 0;   // levels solved in a row without a hint

private:
    std::string* levelSlot(int32_t categoryId);
    const std::string* levelSlot(int32_t categoryId) const;

    int64_t coins_ = 0;
    std::string userLevel_;
    std::string userLevelKid_;
    std::string userLevelLogo_;
    std::string userLevelDaily_;
    bool shouldShowAds_ = false;
    bool isSoundMute_ = false;
    bool isFbShared_ = false;
    bool isTwitterShared_ = false;
    bool isFeedbackSent_ = false;
    bool isFreeHintExposeUsed_ = false;
    bool isFreeHintRemoveUsed_ = false;
    bool isFreeHint1stPicUsed_ = false;
    bool isFreeHint2ndPicUsed_ = false;
    bool isFreeHintSolveUsed_ = false;
    int32_t freeAdCount_ = 0;
    int32_t categoryId_ = 0;
    bool isFirstLevelDone_ = false;
    bool adIndicator_ = false;
};

} // namespace wl
