#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wl {

// A moment in time together with the zone offset it is seen in.
// All field accessors (year(), hour(), ...) read the wall-clock time at that offset.
class DateTime {
public:
    // The moments a clock may show: 0001-01-01T00:00:00Z to 9999-12-31T23:59:59.999Z, so every
    // moment has a four-digit year at any offset. Arithmetic stops at these ends.
    static constexpr int64_t kMinUtcMillis = -62135596800000;
    static constexpr int64_t kMaxUtcMillis = 253402300799999;

    DateTime() = default;
    static DateTime fromUtcMillis(int64_t utcMillis, int offsetMinutes = 0);
    // Wall-clock fields at the given offset; out-of-range fields are normalised.
    static DateTime fromFields(int year, int month, int day, int hour, int minute, double second,
                               int offsetMinutes);

    int64_t utcMillis() const { return utcMillis_; }
    int offsetMinutes() const { return offsetMinutes_; }

    int year() const;
    int month() const;   // 1..12
    int day() const;     // 1..31
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    int dayOfWeek() const; // 0 = Sunday

    DateTime date() const;                 // midnight of the same wall-clock day, same offset
    double timeOfDaySeconds() const;       // seconds since that midnight
    DateTime addDays(int days) const;      // same wall-clock time, days later (stops at the ends)
    DateTime addSeconds(double seconds) const;   // stops at the range's ends (NaN moves nothing)
    bool inRange() const { return utcMillis_ >= kMinUtcMillis && utcMillis_ <= kMaxUtcMillis; }
    // Whether adding seconds stays inside the range.
    bool canAddSeconds(double seconds) const;
    DateTime atOffset(int offsetMinutes) const; // same moment, other zone
    double secondsSince(const DateTime& other) const { return double(utcMillis_ - other.utcMillis_) / 1000.0; }
    // Whole calendar days from the wall-clock date of earlier to this one's, both read at this
    // moment's offset: 31 December to 1 January is 1, 15 May to 10 June is 26, the same day 0.
    int64_t calendarDaysSince(const DateTime& earlier) const;

    // "2026-12-22T10:15:30.000+01:00"
    std::string toIso8601() const;

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.utcMillis_ == b.utcMillis_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.utcMillis_ <=> b.utcMillis_; }

private:
    int64_t localMillis() const { return utcMillis_ + int64_t(offsetMinutes_) * 60000; }
    int64_t utcMillis_ = 0;
    int offsetMinutes_ = 0;
};

// ISO 8601 date and time: "YYYY-MM-DDTHH:MM[:SS[.fff...]]" followed by "Z", "+HH:MM", "+HHMM",
// "+HH" or nothing (then defaultOffsetMinutes applies). A space may stand for "T"; a bare date
// "YYYY-MM-DD" means its midnight. Anything else gives none.
std::optional<DateTime> parseIso8601(std::string_view text, int defaultOffsetMinutes = 0);

// The device clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime nowUtc() = 0;
    virtual int localOffsetMinutes() = 0;
    DateTime nowLocal() { return nowUtc().atOffset(localOffsetMinutes()); }
};

} // namespace wl
