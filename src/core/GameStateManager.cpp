#include "core/GameStateManager.hpp"

#include <charconv>
#include <limits>

#include "core/AppMacros.hpp"
#include "core/GameEvents.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQStoreManager.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "core/ZOQRemoteSettings.hpp"

namespace wl {

namespace {

std::unique_ptr<GameStateManager>& slot() {
    static std::unique_ptr<GameStateManager> s;
    return s;
}

// A signed decimal number ("-" allowed, nothing else); none for any other text.
// Values beyond 64 bits clamp to the nearest end.
std::optional<int64_t> parseSigned(const std::string& text) {
    if (text.empty()) return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range)
        return start ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
    return v;
}

int32_t clampToInt32(int64_t v, int32_t lo) {
    if (v < lo) return lo;
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(v);
}

std::string readValue(const std::string& key) { return ZOQUtill::getEncryptedValue(key); }

bool readFlag(const std::string& key, bool whenAbsent) {
    std::string v = readValue(key);
    if (v.empty()) return whenAbsent;
    return v == "1";
}

// The coin balance: a missing or unreadable text gives a new player's coins, a negative one 0.
int64_t readCoins() {
    std::string v = readValue(GameStateManager::ZOQ_KEY_COINS);
    auto n = parseSigned(v);
    if (!n) {
        logWarning("Coin balance missing or unreadable (\"" + v + "\"); starting from " +
                   std::to_string(AppMacros::DEFAULT_GAME_COINS));
        return AppMacros::DEFAULT_GAME_COINS;
    }
    return *n < 0 ? 0 : *n;
}

// A count that is never negative (0 when missing or unreadable).
int32_t readCount(const std::string& key) {
    auto n = parseSigned(readValue(key));
    return n ? clampToInt32(*n, 0) : 0;
}

// One part of a level id: a positive decimal in canonical form, "1" when missing or unusable.
std::string readLevelPart(const std::string& key) {
    std::string v = readValue(key);
    auto n = parseSigned(v);
    if (n && *n >= 1 && *n <= std::numeric_limits<int32_t>::max()) return std::to_string(*n);
    if (!v.empty()) logWarning("Level key " + key + " unreadable (\"" + v + "\"); reading 1");
    return "1";
}

// The saved category: only a playable one (general, kids, logo) is taken.
int32_t readCategory() {
    auto n = parseSigned(readValue(UserInfo::ZOQ_CAT));
    if (n && (*n == UserInfo::DEF_CAT || *n == UserInfo::KID_CAT || *n == UserInfo::LOGO_CAT)) return int32_t(*n);
    return UserInfo::DEF_CAT;
}

std::string flagText(bool v) { return v ? "1" : "0"; }

} // namespace

GameStateManager& GameStateManager::Instance() {
    if (!slot()) slot().reset(new GameStateManager());
    return *slot();
}

void GameStateManager::resetInstance() { slot().reset(); }

// ---- keys per category ----------------------------------------------------------------------

std::string GameStateManager::levelKeyM(int32_t categoryId) {
    switch (categoryId) {
    case UserInfo::DEF_CAT: return ZOQ_KEY_MAIN_LEVEL;
    case UserInfo::KID_CAT: return UserInfo::ZOQ_USER_LVL_CAT_M;
    case UserInfo::LOGO_CAT: return UserInfo::ZOQ_LOGO_CAT_M;
    case UserInfo::DAILY_CAT: return UserInfo::ZOQ_DAILY_CAT_M;
    default: return {};
    }
}

std::string GameStateManager::levelKeyS(int32_t categoryId) {
    switch (categoryId) {
    case UserInfo::DEF_CAT: return ZOQ_KEY_SUB_LEVEL;
    case UserInfo::KID_CAT: return UserInfo::ZOQ_USER_LVL_CAT_S;
    case UserInfo::LOGO_CAT: return UserInfo::ZOQ_LOGO_CAT_S;
    case UserInfo::DAILY_CAT: return UserInfo::ZOQ_DAILY_CAT_S;
    default: return {};
    }
}

void GameStateManager::saveLevelOf(int32_t categoryId) {
    if (!user_) return;
    std::string km = levelKeyM(categoryId), ks = levelKeyS(categoryId);
    if (km.empty()) return;
    int m, s;
    if (!UserInfo::parseLevelId(user_->levelIdOf(categoryId), m, s)) return;
    ZOQUtill::saveEncryptedValue(km, std::to_string(m));
    ZOQUtill::saveEncryptedValue(ks, std::to_string(s));
}

void GameStateManager::saveFlag(const std::string& key, bool v) { ZOQUtill::saveEncryptedValue(key, flagText(v)); }

void GameStateManager::setMark(bool& mark, const std::string& key) {
    mark = true;
    saveFlag(key, true);
}

// ---- start and whole state ------------------------------------------------------------------

bool GameStateManager::hasKeyedProgress() const {
    auto* prefs = services().prefs;
    return prefs && prefs->exists(ZOQ_KEY_COINS);
}

void GameStateManager::loadGame() {
    // Whatever the start writes (a new game, the marker, the conversion) lands whole or not at all.
    PlayerAction action;
    auto* prefs = services().prefs;
    std::string version = services().system ? services().system->version() : std::string();
    bool converting = prefs && version == CONVERSION_VERSION && prefs->getInt(CONVERSION_KEY) == 0;
    if (!prefs || prefs->getInt(FIRST_RUN_KEY) != 1) {
        // Progress saved without the marker (the marker alone was lost): keep it. That is progress
        // saved key by key, or the older record while this build still converts it.
        bool oldRecord = converting && !prefs->getText(ZOQ_GAME_STATE_IDENTIFIER).empty();
        if (prefs && (hasKeyedProgress() || oldRecord)) {
            logWarning("Saved progress found without the first-run marker; keeping it");
            prefs->setInt(FIRST_RUN_KEY, 1);
            prefs->flush();
        } else {
            createDefaultGameState();
            return;
        }
    }
    if (converting) {
        changeGameStateSavingMethod();
        prefs->setInt(CONVERSION_KEY, 1);
        prefs->flush();
        return;
    }
    loadFromKeys();
}

void GameStateManager::loadFromKeys() {
    int64_t coins = readCoins();
    bool ads = readFlag(ZOQ_KEY_ADS, false);
    bool fb = readFlag(ZOQ_KEY_FACEBOOK, false);
    bool tw = readFlag(ZOQ_KEY_TWITTER, false);
    bool fe = readFlag(ZOQ_KEY_FEEDBACK, false);
    bool mute = readFlag(ZOQ_KEY_SOUND, false);
    bool freeSolve = readFlag(ZOQ_FREE_HINT_SOLVE, true);
    bool freeRemove = readFlag(ZOQ_FREE_HINT_REMOVE, true);
    bool freeExpose = readFlag(ZOQ_FREE_HINT_EXPOSE, true);
    bool free1st = readFlag(ZOQ_FREE_HINT_1ST_PIC, true);
    bool free2nd = readFlag(ZOQ_FREE_HINT_2nd_PIC, true);
    int32_t adCount = readCount(UserInfo::ZOQ_ADS_COUNT);
    bool indicator = readFlag(UserInfo::ZOQ_AD_INDICATOR_SHOWN, false);
    int32_t cat = readCategory();

    user_.emplace(coins, "1-1", ads, fb, tw, fe, mute, freeSolve, freeRemove, freeExpose, free1st, free2nd, adCount,
                  indicator, cat);
    user_->setIsFirstLevelDone(readFlag(UserInfo::ZOQ_F_LEVEL, false));
    user_->setLevel(readLevelPart(ZOQ_KEY_MAIN_LEVEL), readLevelPart(ZOQ_KEY_SUB_LEVEL));
    user_->setKidLevel(readLevelPart(UserInfo::ZOQ_USER_LVL_CAT_M), readLevelPart(UserInfo::ZOQ_USER_LVL_CAT_S));
    user_->setDailyLevel(readLevelPart(UserInfo::ZOQ_DAILY_CAT_M), readLevelPart(UserInfo::ZOQ_DAILY_CAT_S));
    user_->setLogoLevle(readLevelPart(UserInfo::ZOQ_LOGO_CAT_M), readLevelPart(UserInfo::ZOQ_LOGO_CAT_S));

    user_->solveCount = readCount(ZOQ_KEY_SOLVE_COUNT);
    solveHintUsed_ = readFlag(ZOQ_HINT_SOLVE, false);
    exposeHintUsed_ = readFlag(ZOQ_HINT_EXPOSE, false);
    removeHintUsed_ = readFlag(ZOQ_HINT_REMOVE, false);
    showFPicUsed_ = readFlag(ZOQ_HINT_1ST_PIC, false);
    showSPicUsed_ = readFlag(ZOQ_HINT_2nd_PIC, false);
    videoAdWatched_ = readFlag(ZOQ_VIDEO_WATCH, false);
    solveWOH5_ = readFlag(ZOQ_SOVLE_WOH5, false);
    solveWOH10_ = readFlag(ZOQ_SOVLE_WOH10, false);
    solveWOH15_ = readFlag(ZOQ_SOVLE_WOH15, false);

    user_->setCategoryId(readCategory());
    updateAdAfterEveryLevel();
    loadCache();
}

void GameStateManager::createDefaultGameState() {
    PlayerAction action;
    user_.emplace(AppMacros::DEFAULT_GAME_COINS, "1-1", true, false, false, false, false, false, false, false, false,
                  false, 0, false, UserInfo::DEF_CAT);
    user_->solveCount = 0;
    saveGame();
    if (auto* prefs = services().prefs) {
        prefs->setInt(FIRST_RUN_KEY, 1);
        prefs->flush();
    }
    loadCache();
}

void GameStateManager::saveGame() {
    if (!user_) return;
    PlayerAction action;
    const UserInfo& u = *user_;
    ZOQUtill::saveEncryptedValue(ZOQ_KEY_COINS, std::to_string(u.coins()));
    saveFlag(ZOQ_KEY_ADS, u.shouldShowAds());
    saveFlag(ZOQ_KEY_SOUND, u.isSoundMute());
    saveFlag(ZOQ_KEY_FACEBOOK, u.isFbShared());
    saveFlag(ZOQ_KEY_TWITTER, u.isTwitterShared());
    saveFlag(ZOQ_KEY_FEEDBACK, u.isFeedbackSent());
    // The general keys always hold the general level, whichever category is being played.
    saveLevelOf(UserInfo::DEF_CAT);
    ZOQUtill::saveEncryptedValue(ZOQ_KEY_SOLVE_COUNT, std::to_string(u.solveCount));
    saveFlag(ZOQ_FREE_HINT_SOLVE, u.isFreeHintSolveUsed());
    saveFlag(ZOQ_FREE_HINT_1ST_PIC, u.isFreeHint1stPicUsed());
    saveFlag(ZOQ_FREE_HINT_2nd_PIC, u.isFreeHint2ndPicUsed());
    saveFlag(ZOQ_FREE_HINT_EXPOSE, u.isFreeHintExposeUsed());
    saveFlag(ZOQ_FREE_HINT_REMOVE, u.isFreeHintRemoveUsed());
    ZOQUtill::saveEncryptedValue(UserInfo::ZOQ_ADS_COUNT, std::to_string(u.freeAdCount()));
    saveFlag(UserInfo::ZOQ_AD_INDICATOR_SHOWN, u.adIndicator());
    // The daily puzzle is never the saved category: a restart resumes the last other one.
    if (u.categoryId() != UserInfo::DAILY_CAT)
        ZOQUtill::saveEncryptedValue(UserInfo::ZOQ_CAT, std::to_string(u.categoryId()));
}

void GameStateManager::changeGameStateSavingMethod() {
    PlayerAction action;
    std::string stored = services().prefs ? services().prefs->getText(ZOQ_GAME_STATE_IDENTIFIER) : std::string();
    std::optional<nlohmann::json> info;
    if (!stored.empty()) {
        std::string text = ZOQUtill::getEncryptedValue(ZOQ_GAME_STATE_IDENTIFIER);
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_discarded() && j.is_object())
            info = std::move(j);
        else
            logWarning("Old progress record unreadable; not converted");
    }
    if (!info) {
        // Nothing to convert: keep progress already saved key by key, else start afresh.
        if (hasKeyedProgress())
            loadFromKeys();
        else
            createDefaultGameState();
        return;
    }
    user_.emplace(*info);
    saveGame();
    loadCache();
}

void GameStateManager::loadCache() { cache = GameCache::loadCategoryData(userCategory()); }

void GameStateManager::resetCache() { cache.resetData(); }

// ---- coins ----------------------------------------------------------------------------------

int64_t GameStateManager::getCoins() const { return user_ ? user_->coins() : 0; }

void GameStateManager::addCoins(int64_t pCoins) {
    if (!user_) return;
    user_->addCoins(pCoins);
    ZOQUtill::saveEncryptedValue(ZOQ_KEY_COINS, std::to_string(user_->coins()));
}

bool GameStateManager::deductCoins(int64_t pCoins) {
    // A negative price is refused rather than reported as paid.
    if (!user_ || pCoins < 0 || user_->coins() < pCoins) return false;
    user_->deductCoins(pCoins);
    ZOQUtill::saveEncryptedValue(ZOQ_KEY_COINS, std::to_string(user_->coins()));
    return true;
}

// ---- levels and categories ------------------------------------------------------------------

std::string GameStateManager::getUserLevel() const { return user_ ? user_->userLevel() : std::string(); }
int GameStateManager::getLevel() const { return user_ ? user_->getLevel() : 0; }
int GameStateManager::getUserCurrentSubLevel() const { return user_ ? user_->getSubLevel() : 0; }

std::string GameStateManager::getCurrentLevelWord() const {
    return ZOQStoreManager::instance().getLevelWord(getUserLevel());
}
std::vector<std::string> GameStateManager::getCurrentLevelImages() const {
    return ZOQStoreManager::instance().getLevelImage(getUserLevel());
}
std::vector<std::string> GameStateManager::getCurrentLevelNames() const {
    return ZOQStoreManager::instance().getLevelNames(getUserLevel());
}

void GameStateManager::levelUp() {
    if (!user_) return;
    // Both parts of the level id and the cleared cache: a kill between them would skip levels or
    // carry the last level's letters onto the next board.
    PlayerAction action;
    user_->levelUp();
    saveLevelOf(user_->categoryId());
    cache.resetData();
    updateAdAfterEveryLevel();
}

int32_t GameStateManager::userCategory() const { return user_ ? user_->categoryId() : UserInfo::DEF_CAT; }

void GameStateManager::updateCategory(int32_t catId) {
    if (!user_) return;
    if (catId < UserInfo::DEF_CAT || catId > UserInfo::DAILY_CAT) {
        logWarning("Unknown category " + std::to_string(catId) + " ignored");
        return;
    }
    user_->setCategoryId(catId);
    if (catId != UserInfo::DAILY_CAT) ZOQUtill::saveEncryptedValue(UserInfo::ZOQ_CAT, std::to_string(catId));
}

void GameStateManager::reloadCategoryFromDisk() {
    if (user_) user_->setCategoryId(readCategory());
}

int GameStateManager::completedLevelCount() const {
    if (!user_) return 0;
    // Summed wide: stored level numbers may be as large as 32 bits allow.
    int64_t mains = 0, subs = 0;
    for (int32_t c : {UserInfo::DEF_CAT, UserInfo::LOGO_CAT, UserInfo::KID_CAT, UserInfo::DAILY_CAT}) {
        mains += user_->getMainLevelCount(c);
        subs += user_->getSubLevelCount(c);
    }
    int64_t total = 10 * mains + subs;
    if (total > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (total < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(total);
}

bool GameStateManager::isFirstLevelDone() const { return user_ && user_->isFirstLevelDone(); }

void GameStateManager::firstLevelDone() {
    if (user_) user_->setIsFirstLevelDone(true);
    saveFlag(UserInfo::ZOQ_F_LEVEL, true);
}

// ---- hints and streak -----------------------------------------------------------------------

bool GameStateManager::isFreeExposeUsed() const { return !user_ || user_->isFreeHintExposeUsed(); }
bool GameStateManager::isFreeRemoveUsed() const { return !user_ || user_->isFreeHintRemoveUsed(); }
bool GameStateManager::isFreeSolveUsed() const { return !user_ || user_->isFreeHintSolveUsed(); }
bool GameStateManager::isFree1stPicUsed() const { return !user_ || user_->isFreeHint1stPicUsed(); }
bool GameStateManager::isFree2ndPicUsed() const { return !user_ || user_->isFreeHint2ndPicUsed(); }

void GameStateManager::freeExposeUsed() {
    if (user_) user_->setIsFreeHintExposeUsed(true);
    saveFlag(ZOQ_FREE_HINT_EXPOSE, true);
}
void GameStateManager::freeRemoveUsed() {
    if (user_) user_->setIsFreeHintRemoveUsed(true);
    saveFlag(ZOQ_FREE_HINT_REMOVE, true);
}
void GameStateManager::freeSolveUsed() {
    if (user_) user_->setIsFreeHintSolveUsed(true);
    saveFlag(ZOQ_FREE_HINT_SOLVE, true);
}
void GameStateManager::free1stPicUsed() {
    if (user_) user_->setIsFreeHint1stPicUsed(true);
    saveFlag(ZOQ_FREE_HINT_1ST_PIC, true);
}
void GameStateManager::free2ndPicUsed() {
    if (user_) user_->setIsFreeHint2ndPicUsed(true);
    saveFlag(ZOQ_FREE_HINT_2nd_PIC, true);
}

int32_t GameStateManager::solveCount() const { return user_ ? user_->solveCount : 0; }

void GameStateManager::setSolveCount(int32_t v) {
    if (!user_ || v < 0) return;
    user_->solveCount = v;
    ZOQUtill::saveEncryptedValue(ZOQ_KEY_SOLVE_COUNT, std::to_string(v));
    if (v == 5 || v == 10 || v == 15) gameEvents().send(HintFreeStreak{v});
}

// ---- rewards, sound, ads and one-time flows -------------------------------------------------

bool GameStateManager::isFbSharedForCoins() const { return user_ && user_->isFbShared(); }
bool GameStateManager::isTwitterSharedForCoins() const { return user_ && user_->isTwitterShared(); }
bool GameStateManager::isFeedbackSentForCoins() const { return user_ && user_->isFeedbackSent(); }

void GameStateManager::setFbSharedForCoinsDone() {
    if (user_) user_->setIsFbShared(true);
    saveFlag(ZOQ_KEY_FACEBOOK, true);
}
void GameStateManager::setTwitterSharedForCoinsDone() {
    if (user_) user_->setIsTwitterShared(true);
    saveFlag(ZOQ_KEY_TWITTER, true);
}
void GameStateManager::setFeedbackSentForCoinsDone() {
    if (user_) user_->setIsFeedbackSent(true);
    saveFlag(ZOQ_KEY_FEEDBACK, true);
}

bool GameStateManager::isSoundMute() const { return user_ && user_->isSoundMute(); }

void GameStateManager::setSoundMute(bool pIsEnable) {
    if (!user_) return;
    user_->setIsSoundMute(pIsEnable);
    saveFlag(ZOQ_KEY_SOUND, pIsEnable);
}

bool GameStateManager::shouldShowAds() const { return user_ && user_->shouldShowAds(); }

void GameStateManager::updateAdAfterEveryLevel() {
    int32_t adLevel = ZOQRemoteSettings::shared().adLevel;
    shouldShowAdAfterEveryLevel_ = adLevel > 0 && completedLevelCount() >= adLevel;
}

int32_t GameStateManager::freeAdCount() const { return user_ ? user_->freeAdCount() : 0; }

void GameStateManager::setFreeAdCount(int32_t v) {
    if (!user_) return;
    user_->setFreeAdCount(v);
    ZOQUtill::saveEncryptedValue(UserInfo::ZOQ_ADS_COUNT, std::to_string(v));
}

bool GameStateManager::adIndicator() const { return user_ && user_->adIndicator(); }

void GameStateManager::adIndicatorShown() {
    if (user_) user_->setAdIndicator(true);
    saveFlag(UserInfo::ZOQ_AD_INDICATOR_SHOWN, true);
}

bool GameStateManager::payMainLevelUpCoins(int mainLevel) {
    if (!user_) return false;
    std::string key = ZOQ_KEY_LEVEL_UP_PAID + std::to_string(userCategory());
    int paid = 0;
    if (auto v = parseSigned(ZOQUtill::getEncryptedValue(key))) paid = int(clampToInt32(*v, 0));
    if (mainLevel <= paid) return false;
    PlayerAction action;
    addCoins(AppMacros::MAIN_LEVEL_UP_COINS);
    ZOQUtill::saveEncryptedValue(key, std::to_string(mainLevel));
    return true;
}

// Any stored text counts, even one that no longer decodes: a finished tutorial is never replayed.
bool GameStateManager::isTutorialCompleted() const {
    auto* prefs = services().prefs;
    return prefs && !prefs->getText(ZOQ_KEY_TUTORIAL).empty();
}

void GameStateManager::markTutorialDone() { ZOQUtill::saveEncryptedValue(ZOQ_KEY_TUTORIAL, TUTORIAL_DONE_TEXT); }

namespace {
// The highest calendar day ever claimed ("gkdr"); 0 before the first claim.
int claimedDays(const std::string& stored) {
    if (stored.empty() || stored.size() > 9) return 0;
    for (char c : stored)
        if (c < '0' || c > '9') return 0;
    return std::stoi(stored);
}
} // namespace

void GameStateManager::setDailyRewardClaimed(int count) {
    // Never lowered, also after the calendar starts again: the quests it opens stay open.
    if (count <= claimedDays(readValue(ZOQ_KEY_DAILY_REWARD))) return;
    ZOQUtill::saveEncryptedValue(ZOQ_KEY_DAILY_REWARD, std::to_string(count));
}

bool GameStateManager::isDailyRewardClaimed() const { return claimedDays(readValue(ZOQ_KEY_DAILY_REWARD)) >= 1; }

bool GameStateManager::isDailyRewardClaimedConnsective5Days() const {
    return claimedDays(readValue(ZOQ_KEY_DAILY_REWARD)) >= 5;
}

} // namespace wl
