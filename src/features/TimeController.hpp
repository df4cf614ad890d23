#pragma once
// A trusted "today": asks the world-time service once per run for the current date and time and
// keeps the answer; later askers get the kept value. Also the clock for countdowns (currTime).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/Clock.hpp"
#include "platform/HttpClient.hpp"

namespace wl {

class TimeController {
public:
    using TodayHandler = std::function<void(TimeController* sender, std::optional<DateTime> today)>;

    static inline const std::string kPath = "/api/timezone/ETC/UTC";
    static inline const std::string kDateMember = "datetime";
    static constexpr double kTimeoutSeconds = 15.0;

    static TimeController& instace();
    static void resetInstance();   // forgets the kept date and drops requests in flight (tests)
    ~TimeController();

    // The device's local date and time, moved by timeDiff.
    DateTime currTime() const;

    // Reports the date to today (which may be empty) exactly once: at once when a date is kept,
    // otherwise when the world-time request completes, on the main thread. When owner is given
    // and has gone by then, the answer is dropped unused.
    void getServerTime(TodayHandler today, std::optional<std::weak_ptr<bool>> owner = std::nullopt);

    std::optional<DateTime> today() const { return _today; }
    bool isDateLoaded() const { return _isDateLoaded; }
    double timeDiff() const { return timeDiff_; }   // seconds
    size_t requestsInFlight() const { return inFlight_.size(); }
    static std::string requestUrl();               // the world-time URL this build asks

    // The reference time the local notifications are timed from: the start-up writes the
    // world-time answer here (empty when it failed); the daily reward and the notifications
    // write it too. The last write wins.
    std::optional<DateTime> todayForNotifications;

private:
    TimeController() = default;
    void completed(const HttpResponse& response, const TodayHandler& today);
    DateTime deviceNow() const;

    std::optional<DateTime> _today;
    bool _isDateLoaded = false;
    double timeDiff_ = 0;
    std::map<int, std::shared_ptr<HttpRequest>> inFlight_;
    int nextRequest_ = 1;
};

} // namespace wl
