#pragma once
// The daily reward calendar: one numbered entry per day the player came back in a row, day n
// paying n x 5 coins. Saved as a map holding the one entry 232 under ".sytem".
//
// Days are whole calendar days between the local dates of "today" and an entry's date: the
// newest entry is claimable when it is dated exactly yesterday, the calendar starts again when
// it is dated two or more days back, and an unclaimed entry lists by the same rule.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PrefsSerialize.hpp"
#include "platform/Clock.hpp"

namespace wl {

enum class RewardState : int32_t { disabled = 0, claimed = 1, availableToClaim = 2, ReadyToClaim = 3 };

struct RewardInfoModel {
    int32_t day = 1;                                  // from 1
    DateTime date;                                    // the "today" the entry was made on
    RewardState rewardState = RewardState::availableToClaim;

    static constexpr std::string_view kTypeName = "RewardInfoModel";
    static constexpr uint16_t kVersion = 1;
    void serialize(PrefsWriter& w) const;
    static std::optional<RewardInfoModel> deserialize(PrefsReader& r, uint16_t version);
    friend bool operator<(const RewardInfoModel& a, const RewardInfoModel& b) { return a.day < b.day; }
};

class DailyRewardModel {
public:
    static inline const std::string kPrefsKey = ".sytem";
    static constexpr int32_t kEntry = 232;
    static constexpr std::string_view kMapTypeName = "DailyRewardMap";
    static constexpr int32_t kCoinsPerDay = 5;

    static constexpr std::string_view kTypeName = "DailyRewardModel";
    static constexpr uint16_t kVersion = 1;

    // Day number -> entry; the keys are 1 .. count, the highest the newest.
    std::map<int32_t, RewardInfoModel> rewardsArray;

    int32_t count() const { return int32_t(rewardsArray.size()); }
    // The newest entry (key = count); null when there is none.
    const RewardInfoModel* last() const;
    RewardInfoModel* last();

    // ---- the calendar's rules for "today"
    // Whole calendar days from d's date to today's.
    static int64_t dayGap(const DateTime& today, const DateTime& d) { return today.calendarDaysSince(d); }
    bool isClaimable(const DateTime& today) const;
    bool needsReset(const DateTime& today) const;
    // What an entry still availableToClaim lists as today.
    static RewardState listingState(const RewardInfoModel& entry, const DateTime& today);

    // ---- changes (each saves)
    void resetReward(const DateTime& today);
    void addTodayEntryInRewards(const DateTime& date, RewardState state);
    static int64_t rewardOf(int32_t day) { return int64_t(day) * kCoinsPerDay; }

    // The stored calendar; none when ".sytem" is missing, unreadable, or has no entry 232, or
    // when its keys are not 1 .. count.
    static std::optional<DailyRewardModel> load();
    bool save() const;

    void serialize(PrefsWriter& w) const;
    static std::optional<DailyRewardModel> deserialize(PrefsReader& r, uint16_t version);
};

} // namespace wl
