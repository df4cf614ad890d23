#pragma once
// Device clocks for the desktop: the real one, one set by hand (headless runs and tests), and the
// real one shifted to start at a given time (`--clock` in a window).
#include <mutex>

#include "platform/Clock.hpp"

namespace wl {

// Real UTC now and the machine's current local offset.
class SystemClock : public Clock {
public:
    DateTime nowUtc() override;
    int localOffsetMinutes() override;
};

// Starts at a given moment and moves only when told. The local offset is the offset the start
// value (or the last set() value) was given in.
class SettableClock : public Clock {
public:
    explicit SettableClock(const DateTime& start);
    DateTime nowUtc() override;
    int localOffsetMinutes() override;
    void set(const DateTime& now);      // also takes over its offset as the local offset
    void advance(double seconds);

private:
    std::mutex mutex_;
    DateTime now_;
    int offsetMinutes_;
};

// The real clock shifted so that it read `start` when this was created, then following real
// time. The local offset is the start value's.
class OffsetClock : public Clock {
public:
    explicit OffsetClock(const DateTime& start);
    DateTime nowUtc() override;
    int localOffsetMinutes() override;
    void set(const DateTime& now);      // shifts again; takes over its offset
    void advance(double seconds);

private:
    SystemClock real_;
    std::mutex mutex_;
    int64_t shiftMillis_ = 0;
    int offsetMinutes_ = 0;
};

} // namespace wl
