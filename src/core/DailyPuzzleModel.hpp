#pragma once
// The daily puzzle's stored day: when the current puzzle day began, the midnight it ends at, how
// many times the day was moved on, and the daily level reached when the last puzzle ended. Saved
// as a map holding the one entry 7876 under ".systemp"; every change saves the whole map.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/PrefsSerialize.hpp"
#include "platform/Clock.hpp"

namespace wl {

class DailyPuzzleModel {
public:
    static inline const std::string kPrefsKey = ".systemp";
    static constexpr int32_t kEntry = 7876;
    static constexpr std::string_view kMapTypeName = "DailyPuzzleMap";
    static inline const std::string kNewLevel = "1-0";

    static constexpr std::string_view kTypeName = "DailyPuzzleModel";
    static constexpr uint16_t kVersion = 1;

    // A new record for the day of time (not saved).
    explicit DailyPuzzleModel(const DateTime& time);

    const DateTime& puzzleTime() const { return puzzleTime_; }
    const DateTime& expireTime() const { return expireTime_; }
    int32_t puzzleDonCount() const { return puzzleDonCount_; }
    const std::string& level() const { return level_; }

    // Moves the puzzle day to the day of pTime (it then ends at the midnight after it) and saves.
    void updatePuzzleTime(const DateTime& pTime);
    // Records the daily level reached and saves.
    void updateLevel(const std::string& pLevel);

    // Whole calendar days from now's date to the expiry's: 1 while today's puzzle is open, 2 or
    // more once it is done, 0 when its day ended at the last midnight, below 0 after longer.
    int64_t daysUntilExpiry(const DateTime& now) const { return expireTime_.calendarDaysSince(now); }

    // The stored record; none when ".systemp" is missing, unreadable, or has no entry 7876.
    static std::optional<DailyPuzzleModel> getPuzzleInfo();
    static bool savePuzzleInfo(const DailyPuzzleModel& model);

    void serialize(PrefsWriter& w) const;
    static std::optional<DailyPuzzleModel> deserialize(PrefsReader& r, uint16_t version);

private:
    DailyPuzzleModel() = default;
    static DateTime nextMidnight(const DateTime& t) { return t.addDays(1).date(); }

    DateTime puzzleTime_;
    DateTime expireTime_;
    int32_t puzzleDonCount_ = 0;
    std::string level_ = kNewLevel;
};

} // namespace wl
