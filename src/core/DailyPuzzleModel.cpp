#include "core/DailyPuzzleModel.hpp"

namespace wl {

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
    return PrefsEntryMap<DailyPuzzleModel>::load();
}

bool DailyPuzzleModel::savePuzzleInfo(const DailyPuzzleModel& model) { return PrefsEntryMap<DailyPuzzleModel>::save(model); }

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
