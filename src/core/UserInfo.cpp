/*
 * Keeps one level id per category as text and works out the numbers on demand. levelSlot maps a
 * category to its string, and userLevel and setUserLevel go through it, so changing categoryId_
 * redirects them without copying anything. parseLevelId splits an id for the level queries and for
 * levelUp. Changes stay in memory; nothing here saves them. levelUp needs the catalogue of
 * ZOQStoreManager loaded first, because with an empty one it moves straight to the next main
 * level.
 */
#include "core/UserInfo.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <cmath>
#include <limits>

#include "core/AppMacros.hpp"
#include "core/ZOQStoreManager.hpp"

namespace wl {

namespace {

// A decimal number of digits only (no sign, no spaces) that fits a signed 32-bit value.
bool parseDecimal(std::string_view text, int& out) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    int32_t v = 0;
    // from_chars would accept a minus sign, which the loop above has already ruled out. A text
    // such as "2147483648" passes the loop but fails here as out of range.
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size()) return false;
    out = v;
    return true;
}

// Accepts integers, floats without a fraction and strings that are a number from end to end, so 5,
// 5.0 and "5" all give 5, while 5.5 and "5x" give nothing. An unsigned value too large for int64_t
// is capped at its maximum.
std::optional<int64_t> jsonInt(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
        return int64_t(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        // The bound stays below 2^63 (about 9.22e18), past which converting a double to int64_t is
        // undefined.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18) return std::nullopt;
        return int64_t(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        int64_t r = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), r);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return r;
    }
    return std::nullopt;
}

// Takes booleans, numbers (non-zero is true) and the listed spellings; another string, null or a
// missing member gives the fallback.
bool jsonBool(const nlohmann::json& obj, const std::string& key, bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (it->is_string()) {
        const auto& s = it->get_ref<const std::string&>();
        if (s == "1" || s == "true" || s == "True") return true;
        if (s == "0" || s == "false" || s == "False") return false;
    }
    return fallback;
}

} // namespace

// A negative balance becomes 0, but the level id and the category are stored unchecked. pUserLevel
// fills the general slot whatever pCat says; the other categories start at "1-1".
UserInfo::UserInfo(int64_t pCoin, std::string pUserLevel, bool pShouldShowAds, bool pIsFbShared, bool pIsTwitterShared,
                   bool pIsFeedbackSent, bool pIsSoundMute, bool solveUsed, bool removeUsed, bool exposeUsed, bool fPic,
                   bool sPic, int32_t adCount, bool adIndctr, int32_t pCat)
    : coins_(pCoin >= 0 ? pCoin : 0),
      userLevel_(std::move(pUserLevel)),
      userLevelKid_("1-1"),
      userLevelLogo_("1-1"),
      userLevelDaily_("1-1"),
      shouldShowAds_(pShouldShowAds),
      isSoundMute_(pIsSoundMute),
      isFbShared_(pIsFbShared),
      isTwitterShared_(pIsTwitterShared),
      isFeedbackSent_(pIsFeedbackSent),
      isFreeHintExposeUsed_(exposeUsed),
      isFreeHintRemoveUsed_(removeUsed),
      isFreeHint1stPicUsed_(fPic),
      isFreeHint2ndPicUsed_(sPic),
      isFreeHintSolveUsed_(solveUsed),
      freeAdCount_(adCount),
      adIndicator_(adIndctr) {
    categoryId_ = pCat;
}

// A value that is not an object is read as an empty one, so each field gets its default instead of
// find failing on the wrong type.
UserInfo::UserInfo(const nlohmann::json& pInfo) {
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& info = pInfo.is_object() ? pInfo : empty;

    // Coins: a missing or unreadable balance gives a new player's coins; a negative one 0.
    coins_ = AppMacros::DEFAULT_GAME_COINS;
    if (auto it = info.find(ZOQ_COINS); it != info.end())
        if (auto c = jsonInt(*it)) coins_ = *c >= 0 ? *c : 0;

    // The general level (the category is still general here); an unusable id starts at "1-1".
    userLevel_ = "1-1";
    if (auto it = info.find(ZOQ_USER_LEVEL); it != info.end() && it->is_string()) {
        int m, s;
        // The id is rebuilt from its numbers, so "01-007" becomes "1-7". The catalogue compares
        // ids as text and would not match the padded form.
        if (parseLevelId(it->get<std::string>(), m, s) && m >= 1 && s >= 1)
            userLevel_ = std::to_string(m) + "-" + std::to_string(s);
    }
    userLevelKid_ = userLevelLogo_ = userLevelDaily_ = "1-1";

    isFbShared_ = jsonBool(info, ZOQ_IS_FB_SHARED, false);
    isTwitterShared_ = jsonBool(info, ZOQ_IS_TWITER_SHARED, false);
    isFeedbackSent_ = jsonBool(info, ZOQ_IS_FEEDBACK_SENT, false);
    isSoundMute_ = jsonBool(info, ZOQ_IS_SOUND_MUTE, false);
    shouldShowAds_ = jsonBool(info, ZOQ_SHOULD_SHOW_ADS, true);

    freeAdCount_ = 0;
    if (auto it = info.find(ZOQ_ADS_COUNT); it != info.end())
        if (auto c = jsonInt(*it)) freeAdCount_ = int32_t(std::clamp<int64_t>(*c, 0, std::numeric_limits<int32_t>::max()));
    adIndicator_ = jsonBool(info, ZOQ_AD_INDICATOR_SHOWN, false);

    // Free hints default to used, unlike the flags above: a record without these members grants no
    // free hints.
    isFreeHintRemoveUsed_ = jsonBool(info, ZOQ_FREE_HINT_REMOVE, true);
    isFreeHintSolveUsed_ = jsonBool(info, ZOQ_FREE_HINT_SOLVE, true);
    isFreeHintExposeUsed_ = jsonBool(info, ZOQ_FREE_HINT_EXPOSE, true);
    isFreeHint1stPicUsed_ = jsonBool(info, ZOQ_FREE_HINT_1ST_PIC, true);
    isFreeHint2ndPicUsed_ = jsonBool(info, ZOQ_FREE_HINT_2nd_PIC, true);

    // Only the three playable categories are taken; anything else plays general.
    categoryId_ = DEF_CAT;
    if (auto it = info.find(ZOQ_CAT); it != info.end())
        if (auto c = jsonInt(*it); c && (*c == DEF_CAT || *c == KID_CAT || *c == LOGO_CAT)) categoryId_ = int32_t(*c);

    isFirstLevelDone_ = false;
    solveCount = 0;
}

bool UserInfo::parseLevelId(const std::string& id, int& main, int& sub) {
    // Set before any check, so the level queries can ignore the result and still return -1 for a
    // bad id.
    main = sub = -1;
    size_t dash = id.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    int m, s;
    // The split is at the first dash, so "1-2-3" fails because "2-3" is not all digits.
    if (!parseDecimal(std::string_view(id).substr(0, dash), m) || !parseDecimal(std::string_view(id).substr(dash + 1), s))
        return false;
    main = m;
    sub = s;
    return true;
}

// The null result for an unknown category is what the callers turn into their own fallback.
std::string* UserInfo::levelSlot(int32_t categoryId) {
    switch (categoryId) {
    case DEF_CAT: return &userLevel_;
    case KID_CAT: return &userLevelKid_;
    case LOGO_CAT: return &userLevelLogo_;
    case DAILY_CAT: return &userLevelDaily_;
    default: return nullptr;
    }
}

const std::string* UserInfo::levelSlot(int32_t categoryId) const {
    // The other overload only picks an address, so the cast changes nothing, and the result is
    // const again.
    return const_cast<UserInfo*>(this)->levelSlot(categoryId);
}

// With an unknown current category this reads the general id, whereas setUserLevel then writes
// nothing.
std::string UserInfo::userLevel() const {
    const std::string* s = levelSlot(categoryId_);
    return s ? *s : userLevel_;
}

void UserInfo::setUserLevel(const std::string& v) {
    if (std::string* s = levelSlot(categoryId_)) *s = v;
}

std::string UserInfo::levelIdOf(int32_t categoryId) const {
    const std::string* s = levelSlot(categoryId);
    return s ? *s : std::string();
}

int UserInfo::getLevel() const {
    int m, s;
    parseLevelId(userLevel(), m, s);
    return m;
}

int UserInfo::getSubLevel() const {
    int m, s;
    parseLevelId(userLevel(), m, s);
    return s;
}

int UserInfo::getMainLevel(int32_t categoryId) const {
    const std::string* id = levelSlot(categoryId);
    if (!id) return -1;
    int m, s;
    parseLevelId(*id, m, s);
    return m;
}

int UserInfo::getSubLevel(int32_t categoryId) const {
    const std::string* id = levelSlot(categoryId);
    if (!id) return -1;
    int m, s;
    parseLevelId(*id, m, s);
    return s;
}

// Main levels before the current one: "3-5" gives 2.
int UserInfo::getMainLevelCount(int32_t categoryId) const {
    int m = getMainLevel(categoryId);
    return m < 0 ? -1 : m - 1;
}

// Sub-levels before the current one: "3-5" gives 4, and "3-0" is held at 0 so that it isn't
// mistaken for the -1 of a bad id.
int UserInfo::getSubLevelCount(int32_t categoryId) const {
    int s = getSubLevel(categoryId);
    if (s < 0) return -1;
    return s - 1 < 0 ? 0 : s - 1;
}

// This and the three setters below write a fixed category's slot, whichever category is being
// played, and join the parts without checking them.
void UserInfo::setLevel(const std::string& pMainLevel, const std::string& pSubLevel) {
    userLevel_ = pMainLevel + "-" + pSubLevel;
}
void UserInfo::setKidLevel(const std::string& pMainLevel, const std::string& pSubLevel) {
    userLevelKid_ = pMainLevel + "-" + pSubLevel;
}
void UserInfo::setLogoLevle(const std::string& pMainLevel, const std::string& pSubLevel) {
    userLevelLogo_ = pMainLevel + "-" + pSubLevel;
}
void UserInfo::setDailyLevel(const std::string& pMainLevel, const std::string& pSubLevel) {
    userLevelDaily_ = pMainLevel + "-" + pSubLevel;
}

// From "2-9" it tries "2-10" in the current category and, if the catalogue lacks it, goes to "3-1"
// without looking that one up. An unparsable id stays as it is.
void UserInfo::levelUp() {
    int m, s;
    if (!parseLevelId(userLevel(), m, s)) return;
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    std::string candidate;
    // Guards s + 1 against int overflow; at the limit the next main level is tried instead.
    if (s < kMax) {
        candidate = std::to_string(m) + "-" + std::to_string(s + 1);
        if (ZOQStoreManager::instance().getLevelInfo(candidate, categoryId_)) {
            setUserLevel(candidate);
            return;
        }
    }
    if (m >= kMax) return;
    setUserLevel(std::to_string(m + 1) + "-1");
}

void UserInfo::addCoins(int64_t pCoins) {
    if (pCoins <= 0) return;
    // Compares by subtraction so the test itself cannot overflow. A sum that would not fit is
    // dropped whole, not capped.
    if (coins_ > std::numeric_limits<int64_t>::max() - pCoins) return;
    coins_ += pCoins;
}

// All or nothing: taking 60 from 50 leaves 50, and the caller is not told, so check the balance
// beforehand.
void UserInfo::deductCoins(int64_t pCoins) {
    if (pCoins <= 0) return;
    if (coins_ - pCoins < 0) return;
    coins_ -= pCoins;
}

} // namespace wl
