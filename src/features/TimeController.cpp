/*
 * Obtains the current date from a world-time service and keeps the first result for later callers.
 * getServerTime() answers from the kept value or sends a request, and completed() turns the
 * outcome into a kept date. The exception is a failed request with useLocalTime off: it reports an
 * empty date and keeps nothing, so the next call asks again. A handler can run before
 * getServerTime() returns, so callers must be ready for it beforehand.
 */
#include "features/TimeController.hpp"

#include <nlohmann/json.hpp>

#include "core/GameEvents.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {
std::unique_ptr<TimeController>& slot() {
    static std::unique_ptr<TimeController> s;
    return s;
}
} // namespace

TimeController& TimeController::instace() {
    if (!slot()) slot().reset(new TimeController());
    return *slot();
}

void TimeController::resetInstance() { slot().reset(); }

TimeController::~TimeController() {
    // The request callbacks capture this, so requests still open are cancelled before the members
    // are destroyed.
    for (auto& [id, req] : inFlight_)
        if (req) req->cancel();
}

DateTime TimeController::deviceNow() const {
    auto* clock = services().clock;
    return clock ? clock->nowLocal() : DateTime{};
}

DateTime TimeController::currTime() const { return deviceNow().addSeconds(timeDiff_); }

std::string TimeController::requestUrl() {
    // Trailing slashes are removed because kPath begins with one.
    std::string base = services().settings.worldTimeUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kPath;
}

void TimeController::getServerTime(TodayHandler today, std::optional<std::weak_ptr<bool>> owner) {
    // Until a date is kept, each call sends its own request and gets its own answer.
    if (_isDateLoaded) {
        if (today) today(this, _today);
        return;
    }
    auto* http = services().http;
    if (!http) {
        completed(HttpResponse{}, today);
        return;
    }
    int id = nextRequest_++;
    // The handle is kept until the answer comes: dropping it would cancel the request.
    auto req = http->get(requestUrl(), kTimeoutSeconds, [this, id, today, owner](const HttpResponse& r) {
        inFlight_.erase(id);
        // The entry is already erased at this point, but the answer is not kept either, so a later
        // caller sends a new request.
        if (owner && owner->expired()) return;   // the asker went away
        completed(r, today);
    });
    // The answer may arrive inside get() itself. The callback's erase has then already run, and
    // storing the finished handle would leave it in the map for good.
    if (req && !req->done()) inFlight_[id] = std::move(req);
}

void TimeController::completed(const HttpResponse& response, const TodayHandler& today) {
    if (!response.success()) {
        if (ZOQRemoteSettings::shared().useLocalTime) {
            _today = deviceNow();
            _isDateLoaded = true;
            timeDiff_ = _today->secondsSince(deviceNow());
            if (today) today(this, _today);
        } else if (today) {
            today(this, std::nullopt);
        }
        if (!response.error.empty()) logDebug("World-time request failed: " + response.error);
        gameEvents().send(ServerTimeFailed{std::to_string(response.status)});
        return;
    }

    logDebug("Time on the server is now: " + response.body);
    // The last argument turns exceptions off, so malformed text gives a discarded value, tested
    // below, instead of a throw.
    auto doc = nlohmann::json::parse(response.body, nullptr, false);
    int localOffset = services().clock ? services().clock->localOffsetMinutes() : 0;
    if (doc.is_discarded()) {
        _today = deviceNow();
        gameEvents().send(ServerTimeFailed{"SER-DT-NULL"});
    } else if (!doc.is_object()) {
        _today = deviceNow();
        logDebug("World-time answer is not an object; using the device time");
    } else {
        auto it = doc.find(kDateMember);
        if (it == doc.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            _today = deviceNow();
            gameEvents().send(ServerTimeFailed{"SER-DT-NULL"});
        } else if (auto parsed = parseIso8601(it->get_ref<const std::string&>())) {
            // Brought to the device's offset so that it is local time, like the deviceNow() value
            // used in the other branches.
            _today = parsed->atOffset(localOffset);
            gameEvents().send(ServerTimeFetched{});
        } else {
            _today = deviceNow();
            logDebug("World-time date unreadable (\"" + it->get<std::string>() + "\"); using the device time");
        }
    }
    // Also set when the body was unusable: the device time is then the kept date, and no further
    // request is made.
    _isDateLoaded = true;
    if (today) today(this, _today);
}

} // namespace wl
