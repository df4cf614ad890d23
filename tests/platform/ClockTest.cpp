#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/Clock.hpp"
#include "platform/desktop/Clocks.hpp"

using namespace wl;

namespace {

DateTime parse(std::string_view s, int def = 0) {
    auto t = parseIso8601(s, def);
    EXPECT_TRUE(t.has_value()) << s;
    return t.value_or(DateTime{});
}

} // namespace

TEST(Iso8601, ParsesZuluTime) {
    const DateTime t = parse("2026-12-22T10:15:30Z");
    EXPECT_EQ(t.offsetMinutes(), 0);
    EXPECT_EQ(t.year(), 2026);
    EXPECT_EQ(t.month(), 12);
    EXPECT_EQ(t.day(), 22);
    EXPECT_EQ(t.hour(), 10);
    EXPECT_EQ(t.minute(), 15);
    EXPECT_EQ(t.second(), 30);
    EXPECT_EQ(t.utcMillis(), 1797934530000LL);  // date -u -d 2026-12-22T10:15:30Z +%s
}

TEST(Iso8601, ParsesOffsets) {
    const DateTime a = parse("2026-12-22T10:15:30+05:30");
    EXPECT_EQ(a.offsetMinutes(), 330);
    EXPECT_EQ(a.hour(), 10);
    EXPECT_EQ(a.atOffset(0).hour(), 4);
    EXPECT_EQ(a.atOffset(0).minute(), 45);

    const DateTime b = parse("2026-12-22T10:15:30-0800");
    EXPECT_EQ(b.offsetMinutes(), -480);
    EXPECT_EQ(b.atOffset(0).hour(), 18);

    const DateTime c = parse("2026-12-22T10:15:30+01");
    EXPECT_EQ(c.offsetMinutes(), 60);
    EXPECT_EQ(c.atOffset(0).hour(), 9);

    EXPECT_EQ(a, parse("2026-12-22T04:45:30Z"));
    EXPECT_EQ(parse("2026-12-22T10:15:30z").offsetMinutes(), 0);
}

TEST(Iso8601, NoOffsetTakesTheDefault) {
    const DateTime t = parse("2026-12-22T10:15", 120);
    EXPECT_EQ(t.offsetMinutes(), 120);
    EXPECT_EQ(t.hour(), 10);
    EXPECT_EQ(t.second(), 0);
    EXPECT_EQ(t.atOffset(0).hour(), 8);
    EXPECT_EQ(parse("2026-12-22 10:15:00").hour(), 10);  // a space for "T"
}

TEST(Iso8601, FractionalSecondsAsTheWorldTimeServiceSendsThem) {
    const DateTime t = parse("2026-12-22T10:15:30.123456+00:00");
    EXPECT_EQ(t.second(), 30);
    EXPECT_EQ(t.millisecond(), 123);
    EXPECT_EQ(t.utcMillis(), 1797934530123LL);
    EXPECT_EQ(parse("2026-12-22T10:15:30.5Z").millisecond(), 500);
    EXPECT_EQ(parse("2026-12-22T10:15:30.999999Z").millisecond(), 999);
}

TEST(Iso8601, BareDateIsItsMidnight) {
    const DateTime t = parse("2024-02-29", -300);
    EXPECT_EQ(t.offsetMinutes(), -300);
    EXPECT_EQ(t.year(), 2024);
    EXPECT_EQ(t.month(), 2);
    EXPECT_EQ(t.day(), 29);
    EXPECT_EQ(t.timeOfDaySeconds(), 0.0);
}

TEST(Iso8601, RejectsWhatIsNotADate) {
    for (const char* bad : {"", "garbage", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2025-02-29",
                            "2026-12-22T10:15:30Zjunk", "2026-12-22T10:15:30+01:00 ", "2026-12-22T24:00:00Z",
                            "2026-12-22T10:60:00Z", "2026-12-22T10:15:61Z", "2026-12-22T10:15:30+1",
                            "2026-12-22T10:15:30.Z", "2026-12-22T", "2026-1-22", "2026-12-22T10", "20261222",
                            "2026-12-22T10:15:30+05:", "2026-12-22T10:15:30+24:00", "2026-12-22x"}) {
        EXPECT_FALSE(parseIso8601(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(PlatformDateTime, DateAndTimeOfDay) {
    const DateTime t = parse("2026-12-22T10:15:30.250+01:00");
    const DateTime d = t.date();
    EXPECT_EQ(d.offsetMinutes(), 60);
    EXPECT_EQ(d.toIso8601(), "2026-12-22T00:00:00.000+01:00");
    EXPECT_DOUBLE_EQ(t.timeOfDaySeconds(), 10 * 3600 + 15 * 60 + 30.25);
    // Just after local midnight the UTC day is the day before; date() is the local one.
    const DateTime early = parse("2026-12-22T00:30:00+01:00");
    EXPECT_EQ(early.date().day(), 22);
    EXPECT_EQ(early.atOffset(0).date().day(), 21);
}

TEST(PlatformDateTime, AddDaysAcrossMonthYearAndLeapDay) {
    EXPECT_EQ(parse("2026-01-31T08:00:00Z").addDays(1).toIso8601(), "2026-02-01T08:00:00.000+00:00");
    EXPECT_EQ(parse("2026-12-31T23:59:59-05:00").addDays(1).toIso8601(), "2027-01-01T23:59:59.000-05:00");
    EXPECT_EQ(parse("2024-02-28T12:00:00Z").addDays(1).toIso8601(), "2024-02-29T12:00:00.000+00:00");
    EXPECT_EQ(parse("2024-02-29T12:00:00Z").addDays(1).toIso8601(), "2024-03-01T12:00:00.000+00:00");
    EXPECT_EQ(parse("2023-02-28T12:00:00Z").addDays(1).toIso8601(), "2023-03-01T12:00:00.000+00:00");
    EXPECT_EQ(parse("2024-03-01T12:00:00Z").addDays(-1).day(), 29);
    EXPECT_EQ(parse("2100-02-28T00:00:00Z").addDays(1).month(), 3);  // 2100 is no leap year
    EXPECT_EQ(parse("2000-02-28T00:00:00Z").addDays(1).day(), 29);   // 2000 is
    EXPECT_EQ(parse("2026-01-01T00:00:00Z").addDays(365).toIso8601(), "2027-01-01T00:00:00.000+00:00");
}

TEST(PlatformDateTime, AtOffsetKeepsTheMoment) {
    const DateTime t = parse("2026-06-01T23:30:00Z");
    const DateTime k = t.atOffset(5 * 60 + 45);
    EXPECT_EQ(k, t);
    EXPECT_EQ(k.day(), 2);
    EXPECT_EQ(k.hour(), 5);
    EXPECT_EQ(k.minute(), 15);
    EXPECT_EQ(k.toIso8601(), "2026-06-02T05:15:00.000+05:45");
}

TEST(PlatformDateTime, IsoRoundTrip) {
    for (const char* s : {"2026-12-22T10:15:30.123+01:00", "1969-12-31T23:59:59.999-08:00", "2000-02-29T00:00:00.000+00:00",
                          "2026-07-04T12:00:00.000+14:00", "1970-01-01T00:00:00.000-12:00"}) {
        const DateTime t = parse(s);
        EXPECT_EQ(t.toIso8601(), s);
        EXPECT_EQ(parse(t.toIso8601()), t);
        EXPECT_EQ(parse(t.toIso8601()).offsetMinutes(), t.offsetMinutes());
    }
}

TEST(PlatformDateTime, FieldsNormaliseAndDayOfWeek) {
    EXPECT_EQ(DateTime::fromFields(2026, 13, 1, 0, 0, 0, 0).toIso8601(), "2027-01-01T00:00:00.000+00:00");
    EXPECT_EQ(DateTime::fromFields(2026, 3, 0, 0, 0, 0, 0).toIso8601(), "2026-02-28T00:00:00.000+00:00");
    EXPECT_EQ(DateTime::fromFields(2026, 1, 1, 25, 0, 0, 0).toIso8601(), "2026-01-02T01:00:00.000+00:00");
    EXPECT_EQ(parse("1970-01-01T00:00:00Z").dayOfWeek(), 4);  // a Thursday
    EXPECT_EQ(parse("2026-12-22T10:00:00Z").dayOfWeek(), 2);  // a Tuesday
    EXPECT_EQ(parse("1969-12-28T00:00:00Z").dayOfWeek(), 0);  // a Sunday
    EXPECT_EQ(parse("2026-12-22T10:00:00Z").addSeconds(90.5).toIso8601(), "2026-12-22T10:01:30.500+00:00");
    EXPECT_DOUBLE_EQ(parse("2026-12-23T10:00:00Z").secondsSince(parse("2026-12-22T10:00:00Z")), 86400.0);
}

TEST(PlatformDateTime, ArithmeticStopsAtTheEndsOfTheYearsItCanShow) {
    const DateTime now = parse("2026-12-22T10:00:00+01:00");
    const DateTime last = DateTime::fromUtcMillis(DateTime::kMaxUtcMillis, 60);
    const DateTime first = DateTime::fromUtcMillis(DateTime::kMinUtcMillis, 60);
    EXPECT_EQ(last.atOffset(0).toIso8601(), "9999-12-31T23:59:59.999+00:00");
    EXPECT_EQ(first.atOffset(0).toIso8601(), "0001-01-01T00:00:00.000+00:00");
    struct Case {
        DateTime from;
        double seconds;
        DateTime lands;
    } cases[] = {
        {now, 8.64e15, last},                     // 100000000000 days, the once-overflowing step
        {now.addSeconds(8.64e15), 8.64e15, last}, // twice
        {now, -8.64e15, first},
        {now, 1e308 * 10, last},                  // infinity
        {now, -1e308 * 10, first},
        {now, std::nan(""), now},
        {last, 0.001, last},
        {DateTime::fromUtcMillis(INT64_MAX), -1, DateTime::fromUtcMillis(DateTime::kMaxUtcMillis - 1000)},
    };
    for (auto& c : cases) {
        const DateTime got = c.from.addSeconds(c.seconds);
        EXPECT_EQ(got.utcMillis(), c.lands.utcMillis()) << c.seconds;
        EXPECT_EQ(got.offsetMinutes(), c.from.offsetMinutes());
    }
    EXPECT_EQ(now.addDays(INT32_MAX), last);
    EXPECT_TRUE(now.canAddSeconds(86400.0 * 365 * 7000));
    EXPECT_FALSE(now.canAddSeconds(8.64e15));
    EXPECT_FALSE(now.canAddSeconds(std::nan("")));
    EXPECT_FALSE(parse("0000-06-01T00:00:00Z").inRange());

    OffsetClock shifted(now);  // a window's clock moved as far as a script may ask
    shifted.advance(8.64e15);
    shifted.advance(8.64e15);
    EXPECT_EQ(shifted.nowUtc().year(), 9999);
}

TEST(DesktopClocks, SettableClockMovesOnlyWhenTold) {
    SettableClock clock(parse("2026-12-22T10:15:30+05:30"));
    EXPECT_EQ(clock.localOffsetMinutes(), 330);
    EXPECT_EQ(clock.nowUtc().offsetMinutes(), 0);
    EXPECT_EQ(clock.nowUtc(), parse("2026-12-22T04:45:30Z"));
    EXPECT_EQ(clock.nowLocal().toIso8601(), "2026-12-22T10:15:30.000+05:30");
    clock.advance(3600 * 24 + 0.5);
    EXPECT_EQ(clock.nowLocal().toIso8601(), "2026-12-23T10:15:30.500+05:30");
    clock.set(parse("2027-01-01T00:00:00-02:00"));
    EXPECT_EQ(clock.localOffsetMinutes(), -120);
    EXPECT_EQ(clock.nowLocal().toIso8601(), "2027-01-01T00:00:00.000-02:00");
}

TEST(DesktopClocks, OffsetClockStartsThereAndFollowsRealTime) {
    OffsetClock clock(parse("2030-05-05T05:05:05+02:00"));
    EXPECT_EQ(clock.localOffsetMinutes(), 120);
    const double drift = clock.nowUtc().secondsSince(parse("2030-05-05T05:05:05+02:00"));
    EXPECT_GE(drift, 0.0);
    EXPECT_LT(drift, 5.0);
    clock.advance(86400);
    EXPECT_EQ(clock.nowLocal().day(), 6);
}

TEST(DesktopClocks, SystemClockIsNearTheRealTime) {
    SystemClock clock;
    const DateTime now = clock.nowUtc();
    EXPECT_EQ(now.offsetMinutes(), 0);
    EXPECT_GT(now.year(), 2023);
    const int off = clock.localOffsetMinutes();
    EXPECT_GE(off, -14 * 60);
    EXPECT_LE(off, 14 * 60);
    EXPECT_EQ(clock.nowLocal().offsetMinutes(), off);
}
