#include "Clocks.hpp"

#include <chrono>
#include <cmath>
#include <ctime>

namespace wl {

namespace {
int64_t realUtcMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

// ---- SystemClock
DateTime SystemClock::nowUtc() { return DateTime::fromUtcMillis(realUtcMillis(), 0); }

int SystemClock::localOffsetMinutes() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return int(local.tm_gmtoff / 60);
}

// ---- SettableClock
SettableClock::SettableClock(const DateTime& start) : now_(start.atOffset(0)), offsetMinutes_(start.offsetMinutes()) {}

DateTime SettableClock::nowUtc() {
    std::lock_guard<std::mutex> lock(mutex_);
    return now_;
}

int SettableClock::localOffsetMinutes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return offsetMinutes_;
}

void SettableClock::set(const DateTime& now) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ = now.atOffset(0);
    offsetMinutes_ = now.offsetMinutes();
}

void SettableClock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    now_ = now_.addSeconds(seconds);
}

// ---- OffsetClock
OffsetClock::OffsetClock(const DateTime& start) { set(start); }

DateTime OffsetClock::nowUtc() {
    std::lock_guard<std::mutex> lock(mutex_);
    return DateTime::fromUtcMillis(realUtcMillis() + shiftMillis_, 0);
}

int OffsetClock::localOffsetMinutes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return offsetMinutes_;
}

void OffsetClock::set(const DateTime& now) {
    std::lock_guard<std::mutex> lock(mutex_);
    shiftMillis_ = now.utcMillis() - realUtcMillis();
    offsetMinutes_ = now.offsetMinutes();
}

void OffsetClock::advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int64_t real = realUtcMillis();
    shiftMillis_ = DateTime::fromUtcMillis(real + shiftMillis_).addSeconds(seconds).utcMillis() - real;
}

} // namespace wl
