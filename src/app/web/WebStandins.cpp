#include "app/web/WebStandins.hpp"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "engine/MainThreadQueue.hpp"

namespace wl::web {

std::string MemoryStore::getText(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return "";
    return std::get<std::string>(it->second);
}

int32_t MemoryStore::getInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int32_t>(it->second)) return 0;
    return std::get<int32_t>(it->second);
}

PreferenceStore::Kind MemoryStore::kindOf(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::None;
    return std::holds_alternative<int32_t>(it->second) ? Kind::Int : Kind::Text;
}

std::vector<std::string> MemoryStore::keys() {
    std::vector<std::string> out;
    for (auto& [k, v] : values_) out.push_back(k);
    return out;
}

bool KeptNotifications::schedule(const LocalNotification& n) {
    entries_.push_back(n);
    return true;
}

std::optional<std::string> KeptNotifications::launchIntentData() { return std::exchange(launch_, std::nullopt); }

double KeptNotifications::secondsUntilNextDue(const DateTime&) const {
    return std::numeric_limits<double>::infinity();   // nothing is shown, so nothing is due
}

std::string KeptNotifications::toJson(const std::vector<LocalNotification>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& e : entries)
        list.push_back({{"channel", e.channelId}, {"title", e.title}, {"text", e.text},
                        {"fireTime", e.fireTime.toIso8601()},
                        {"repeatSeconds", e.repeatSeconds ? nlohmann::json(*e.repeatSeconds) : nlohmann::json()},
                        {"intentData", e.intentData}});
    return nlohmann::json{{"notifications", list}}.dump();
}

namespace {
struct FailedRequest : HttpRequest {
    bool cancelled = false, finished = false;
    void cancel() override { cancelled = true; }
    bool done() const override { return finished; }
};
} // namespace

std::shared_ptr<HttpRequest> NoHttp::get(const std::string&, double, Callback done) {
    auto request = std::make_shared<FailedRequest>();
    // A handle that was dropped or cancelled before the answer gets none.
    engine().mainQueue().post([weak = std::weak_ptr<FailedRequest>(request), done = std::move(done)] {
        auto request = weak.lock();
        if (!request || request->cancelled || !done) return;
        request->finished = true;
        HttpResponse r;
        r.error = "this build of the game makes no HTTP requests";
        done(r);
    });
    return request;
}

} // namespace wl::web
