#include "core/DailyRewardModel.hpp"

namespace wl {

void RewardInfoModel::serialize(PrefsWriter& w) const {
    w.i32(day);
    w.dateTime(date);
    w.i32(int32_t(rewardState));
}

std::optional<RewardInfoModel> RewardInfoModel::deserialize(PrefsReader& r, uint16_t) {
    RewardInfoModel m;
    m.day = r.i32();
    m.date = r.dateTime();
    int32_t state = r.i32();
    if (!r.ok() || state < 0 || state > 3 || m.day < 1) return std::nullopt;
    m.rewardState = RewardState(state);
    return m;
}

const RewardInfoModel* DailyRewardModel::last() const {
    auto it = rewardsArray.find(count());
    return it == rewardsArray.end() ? nullptr : &it->second;
}

RewardInfoModel* DailyRewardModel::last() {
    auto it = rewardsArray.find(count());
    return it == rewardsArray.end() ? nullptr : &it->second;
}

bool DailyRewardModel::isClaimable(const DateTime& today) const {
    const RewardInfoModel* newest = last();
    return newest && dayGap(today, newest->date) == 1;
}

bool DailyRewardModel::needsReset(const DateTime& today) const {
    const RewardInfoModel* newest = last();
    return newest && dayGap(today, newest->date) >= 2;
}

RewardState DailyRewardModel::listingState(const RewardInfoModel& entry, const DateTime& today) {
    if (entry.rewardState != RewardState::availableToClaim) return entry.rewardState;
    int64_t gap = dayGap(today, entry.date);
    if (gap > 1) return RewardState::disabled;
    if (gap == 1) return RewardState::ReadyToClaim;
    return entry.rewardState;
}

void DailyRewardModel::resetReward(const DateTime& today) {
    rewardsArray.clear();
    addTodayEntryInRewards(today, RewardState::availableToClaim);
}

void DailyRewardModel::addTodayEntryInRewards(const DateTime& date, RewardState state) {
    RewardInfoModel m;
    m.day = count() + 1;
    m.date = date;
    m.rewardState = state;
    rewardsArray[m.day] = m;
    save();
}

std::optional<DailyRewardModel> DailyRewardModel::load() {
    return PrefsEntryMap<DailyRewardModel>::load();
}

bool DailyRewardModel::save() const { return PrefsEntryMap<DailyRewardModel>::save(*this); }

void DailyRewardModel::serialize(PrefsWriter& w) const { w.map(rewardsArray); }

std::optional<DailyRewardModel> DailyRewardModel::deserialize(PrefsReader& r, uint16_t version) {
    DailyRewardModel m;
    m.rewardsArray = r.map<RewardInfoModel>(version);
    if (!r.ok()) return std::nullopt;
    // The keys must be 1 .. count, each entry numbered as its key.
    int32_t expected = 1;
    for (auto& [key, entry] : m.rewardsArray) {
        if (key != expected || entry.day != key) return std::nullopt;
        ++expected;
    }
    return m;
}

} // namespace wl
