#include "core/DailyPuzzleModel.hpp"

#include <map>

namespace wl {

namespace {

// The stored map: one entry, 7876.
struct DailyPuzzleMap {
    static constexpr std::string_view kTypeName = "DailyPuzzleMap";
    static constexpr uint16_t kVersion = 1;
    std::map<int32_t, DailyPuzzleModel> entries;
    void serialize(PrefsWriter& w) const { w.map(entries); }
    static std::optional<DailyPuzzleMap> deserialize(PrefsReader& r, uint16_t v) {
        return DailyPuzzleMap{r.map<DailyPuzzleModel>(v)};
    }
};

} // namespace

DailyPuzzleModel::DailyPuzzleModel(const DateTime& time)
    : puzzleTime_(time), expireTime_(nextMidnight(time)), puzzleDonCount_(0), level_(kNewLevel) {}

void DailyPuzzleModel::updatePuzzleTime(const DateTime& pTime) {
    puzzleTime_ = pTime;
    expireTime_ = nextMidnight(pTime);
    if (puzzleDonCount_ < INT32_MAX) ++puzzleDonCount_;
    savePuzzleInfo(*this);
}

void DailyPuzzleModel::updateLevel(const std::string& pLevel) {
    level_ = pLevel;
    savePuzzleInfo(*this);
}

std::optional<DailyPuzzleModel> DailyPuzzleModel::getPuzzleInfo() {
    auto stored = PrefsSerialize::Load<DailyPuzzleMap>(kPrefsKey);
    if (!stored) return std::nullopt;
    auto it = stored->entries.find(kEntry);
    if (it == stored->entries.end()) return std::nullopt;
    return it->second;
}

bool DailyPuzzleModel::savePuzzleInfo(const DailyPuzzleModel& model) {
    DailyPuzzleMap m;
    m.entries.emplace(kEntry, model);
    return PrefsSerialize::Save(kPrefsKey, m);
}

void DailyPuzzleModel::serialize(PrefsWriter& w) const {
    w.dateTime(puzzleTime_);
    w.dateTime(expireTime_);
    w.i32(puzzleDonCount_);
    w.string(level_);
}

std::optional<DailyPuzzleModel> DailyPuzzleModel::deserialize(PrefsReader& r, uint16_t) {
    DailyPuzzleModel m;
    m.puzzleTime_ = r.dateTime();
    m.expireTime_ = r.dateTime();
    m.puzzleDonCount_ = r.i32();
    m.level_ = r.string();
    if (!r.ok()) return std::nullopt;
    return m;
}

} // namespace wl
