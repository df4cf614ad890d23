#include "Clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wl {

namespace {

constexpr int64_t kMillisPerDay = 86400000;

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;                                   // [0, 399]
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil (H. Hinnant's civil_from_days).
Civil civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;                                        // [0, 146096]
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;   // [0, 399]
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                 // [0, 365]
    const int64_t mp = (5 * doy + 2) / 153;                                      // [0, 11]
    const int d = int(doy - (153 * mp + 2) / 5 + 1);                             // [1, 31]
    const int m = int(mp < 10 ? mp + 3 : mp - 9);                                // [1, 12]
    return {y + (m <= 2), m, d};
}

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int64_t y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// ---- strict parsing helpers
struct Cursor {
    std::string_view s;
    size_t i = 0;
    bool atEnd() const { return i >= s.size(); }
    char peek() const { return atEnd() ? '\0' : s[i]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Exactly n decimal digits.
    bool digits(int n, int& out) {
        if (i + size_t(n) > s.size()) return false;
        int v = 0;
        for (int k = 0; k < n; ++k) {
            const char c = s[i + size_t(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        i += size_t(n);
        out = v;
        return true;
    }
};

} // namespace

DateTime DateTime::fromUtcMillis(int64_t utcMillis, int offsetMinutes) {
    DateTime t;
    t.utcMillis_ = utcMillis;
    t.offsetMinutes_ = offsetMinutes;
    return t;
}

DateTime DateTime::fromFields(int year, int month, int day, int hour, int minute, double second,
                              int offsetMinutes) {
    // Normalise the month first so that daysFromCivil sees 1..12; days, hours, minutes and
    // seconds out of range simply carry through the millisecond sum.
    int64_t y = year;
    int64_t m0 = int64_t(month) - 1;
    y += floorDiv(m0, 12);
    const int m = int(floorMod(m0, 12)) + 1;
    const int64_t days = daysFromCivil(y, m, 1) + (int64_t(day) - 1);
    const int64_t local = days * kMillisPerDay + int64_t(hour) * 3600000 + int64_t(minute) * 60000 +
                          int64_t(std::llround(second * 1000.0));
    return fromUtcMillis(local - int64_t(offsetMinutes) * 60000, offsetMinutes);
}

int DateTime::year() const { return int(civilFromDays(floorDiv(localMillis(), kMillisPerDay)).year); }
int DateTime::month() const { return civilFromDays(floorDiv(localMillis(), kMillisPerDay)).month; }
int DateTime::day() const { return civilFromDays(floorDiv(localMillis(), kMillisPerDay)).day; }
int DateTime::hour() const { return int(floorMod(localMillis(), kMillisPerDay) / 3600000); }
int DateTime::minute() const { return int(floorMod(localMillis(), 3600000) / 60000); }
int DateTime::second() const { return int(floorMod(localMillis(), 60000) / 1000); }
int DateTime::millisecond() const { return int(floorMod(localMillis(), 1000)); }

int DateTime::dayOfWeek() const {
    // 1970-01-01 was a Thursday (4).
    return int(floorMod(floorDiv(localMillis(), kMillisPerDay) + 4, 7));
}

DateTime DateTime::date() const {
    const int64_t midnightLocal = floorDiv(localMillis(), kMillisPerDay) * kMillisPerDay;
    return fromUtcMillis(midnightLocal - int64_t(offsetMinutes_) * 60000, offsetMinutes_);
}

int64_t DateTime::calendarDaysSince(const DateTime& earlier) const {
    const int64_t mine = floorDiv(localMillis(), kMillisPerDay);
    const int64_t theirs = floorDiv(earlier.atOffset(offsetMinutes_).localMillis(), kMillisPerDay);
    return mine - theirs;
}

double DateTime::timeOfDaySeconds() const { return double(floorMod(localMillis(), kMillisPerDay)) / 1000.0; }

DateTime DateTime::addDays(int days) const {
    // A fixed offset has no daylight-saving jumps, so a day is always 24 hours here.
    return addSeconds(double(days) * 86400.0);
}

DateTime DateTime::addSeconds(double seconds) const {
    // A step longer than the whole range lands on its end; any other step is exact in
    // milliseconds and cannot overflow.
    constexpr double kSpan = double(kMaxUtcMillis - kMinUtcMillis);
    const double step = seconds * 1000.0;
    if (std::isnan(step)) return *this;
    if (step >= kSpan) return fromUtcMillis(kMaxUtcMillis, offsetMinutes_);
    if (step <= -kSpan) return fromUtcMillis(kMinUtcMillis, offsetMinutes_);
    const int64_t base = std::clamp(utcMillis_, kMinUtcMillis, kMaxUtcMillis);
    return fromUtcMillis(std::clamp(base + int64_t(std::llround(step)), kMinUtcMillis, kMaxUtcMillis), offsetMinutes_);
}

bool DateTime::canAddSeconds(double seconds) const {
    const double target = double(utcMillis_) + seconds * 1000.0;
    return target >= double(kMinUtcMillis) && target <= double(kMaxUtcMillis);  // false for NaN
}

DateTime DateTime::atOffset(int offsetMinutes) const { return fromUtcMillis(utcMillis_, offsetMinutes); }

std::string DateTime::toIso8601() const {
    const Civil c = civilFromDays(floorDiv(localMillis(), kMillisPerDay));
    const int off = offsetMinutes_ < 0 ? -offsetMinutes_ : offsetMinutes_;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", (long long)c.year, c.month,
                  c.day, hour(), minute(), second(), millisecond(), offsetMinutes_ < 0 ? '-' : '+', off / 60,
                  off % 60);
    return buf;
}

std::optional<DateTime> parseIso8601(std::string_view text, int defaultOffsetMinutes) {
    Cursor c{text};
    int year = 0, month = 0, day = 0;
    if (!c.digits(4, year) || !c.take('-') || !c.digits(2, month) || !c.take('-') || !c.digits(2, day))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (c.atEnd()) return DateTime::fromFields(year, month, day, 0, 0, 0.0, defaultOffsetMinutes);

    if (!c.take('T') && !c.take('t') && !c.take(' ')) return std::nullopt;
    int hour = 0, minute = 0, second = 0, millis = 0;
    if (!c.digits(2, hour) || !c.take(':') || !c.digits(2, minute)) return std::nullopt;
    if (c.take(':')) {
        if (!c.digits(2, second)) return std::nullopt;
        if (c.take('.') || c.take(',')) {
            // Any number of fraction digits; milliseconds are kept (truncated), the rest dropped.
            int n = 0;
            while (!c.atEnd() && c.peek() >= '0' && c.peek() <= '9') {
                if (n < 3) millis = millis * 10 + (c.peek() - '0');
                ++n;
                ++c.i;
            }
            if (n == 0) return std::nullopt;
            for (int k = n; k < 3; ++k) millis *= 10;
        }
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;

    int offset = defaultOffsetMinutes;
    if (c.take('Z') || c.take('z')) {
        offset = 0;
    } else if (c.peek() == '+' || c.peek() == '-') {
        const bool negative = c.peek() == '-';
        ++c.i;
        int oh = 0, om = 0;
        if (!c.digits(2, oh)) return std::nullopt;
        if (c.take(':')) {
            if (!c.digits(2, om)) return std::nullopt;
        } else if (!c.atEnd()) {
            if (!c.digits(2, om)) return std::nullopt;
        }
        if (oh > 23 || om > 59) return std::nullopt;
        offset = (oh * 60 + om) * (negative ? -1 : 1);
    }
    if (!c.atEnd()) return std::nullopt;
    return DateTime::fromFields(year, month, day, hour, minute, second + millis / 1000.0, offset);
}

} // namespace wl
