#include "platform/web/BrowserNotifications.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/MainThreadQueue.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace wl {

namespace {
BrowserNotifications* gCurrent = nullptr;
}

BrowserNotifications::BrowserNotifications(Publish publish, MainThreadQueue* queue)
    : publish_(std::move(publish)), queue_(queue) {
    gCurrent = this;
}

BrowserNotifications::~BrowserNotifications() {
    if (gCurrent == this) gCurrent = nullptr;
}

BrowserNotifications* BrowserNotifications::current() { return gCurrent; }

void BrowserNotifications::registerChannel(const std::string&, const std::string&, const std::string&) {}

bool BrowserNotifications::schedule(const LocalNotification& n) {
    entries_.push_back(n);
    publish();
    return true;
}

void BrowserNotifications::cancelAll() {
    entries_.clear();
    publish();
}

void BrowserNotifications::cancelAllDisplayed() {}

void BrowserNotifications::cancelAllScheduled() { cancelAll(); }

void BrowserNotifications::setReceivedHandler(std::function<void(const std::string&)> handler) {
    handler_ = std::move(handler);
}

void BrowserNotifications::received(const std::string& intentData) {
    auto run = [this, intentData] {
        if (handler_) handler_(intentData);
    };
    if (queue_) queue_->post(std::move(run));
    else run();
}

std::string BrowserNotifications::toJson(const std::vector<LocalNotification>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : entries) {
        double repeat = n.repeatSeconds && std::isfinite(*n.repeatSeconds) ? *n.repeatSeconds * 1000.0 : 0.0;
        list.push_back({{"channel", n.channelId}, {"title", n.title}, {"text", n.text},
                        {"fireMs", n.fireTime.utcMillis()}, {"repeatMs", std::llround(repeat)},
                        {"intentData", n.intentData}});
    }
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BrowserNotifications::publish() {
    if (publish_) publish_(toJson(entries_));
}

} // namespace wl

#ifdef __EMSCRIPTEN__
// The page: a notification the player clicked while the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE void wl_web_notification_clicked(const char* intentData) {
    if (auto* n = wl::BrowserNotifications::current()) n->received(intentData ? intentData : "");
}
#endif
