#include "services/AnalyticsManager.hpp"

#include "core/GameEvents.hpp"

namespace wl {

AnalyticsManager& AnalyticsManager::instance() {
    static AnalyticsManager manager;
    return manager;
}

void AnalyticsManager::listenTo(EventBus& events) {
    listening_.clear();
    listening_.push_back(events.listen<ServerTimeFailed>([this](const ServerTimeFailed& e) { LogServerTimeError(e.code); }));
    listening_.push_back(events.listen<ServerTimeFetched>([this](const ServerTimeFetched&) { LogServerTimeFetch(); }));
    listening_.push_back(events.listen<QuestClaimed>([this](const QuestClaimed& e) { record("Quest_" + std::to_string(e.questId)); }));
    // The settings, the treasure box and the level-up panel log their names directly. (The game
    // screen's and the hint menu's join them with the rest of the event table.)
    listening_.push_back(events.listen<ScreenShown>([this](const ScreenShown& e) {
        if (e.screen == "UI_SETT" || e.screen == "UI_TEASURE" || e.screen == "Level_Up_Screen") logEvent(e.screen);
    }));
    listening_.push_back(events.listen<CoinWalletClaimed>([this](const CoinWalletClaimed&) { LogCoinWalletClaimed(); }));
    listening_.push_back(events.listen<PromoAdTapped>([this](const PromoAdTapped& e) { logEvent("PROMO_Ad", {{"PROMO_Ad", e.code}}); }));
}

void AnalyticsManager::record(std::string name, std::map<std::string, std::string> params) {
    events_.push_back({std::move(name), std::move(params)});
}

void AnalyticsManager::logEvent(const std::string& pScreen, const std::map<std::string, std::string>& parameters) {
    record(pScreen, parameters);
}

void AnalyticsManager::LogCoinWalletClaimed() { record("CW_CLAIM"); }

void AnalyticsManager::LogServerTimeError(const std::string& code) { record("STE-Err-" + code); }

void AnalyticsManager::LogServerTimeFetch() { record("STE_Success"); }

std::vector<AnalyticsEvent> AnalyticsManager::takeEvents() {
    auto out = std::move(events_);
    events_.clear();
    return out;
}

} // namespace wl
