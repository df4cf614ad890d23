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
    // The settings, the treasure box, the level-up panel and the daily reward calendar (opened on
    // the player's request or by the game itself) log their names directly. (The game
    // screen's and the hint menu's join them with the rest of the event table.)
    listening_.push_back(events.listen<ScreenShown>([this](const ScreenShown& e) {
        if (e.screen == "UI_SETT" || e.screen == "UI_TEASURE" || e.screen == "Level_Up_Screen" || e.screen == "UI_RWD_SETT" ||
            e.screen == "UI_RWD_DAILY")
            logEvent(e.screen);
    }));
    listening_.push_back(events.listen<CoinWalletClaimed>([this](const CoinWalletClaimed&) { LogCoinWalletClaimed(); }));
    listening_.push_back(events.listen<PromoAdTapped>([this](const PromoAdTapped& e) { logEvent("PROMO_Ad", {{"PROMO_Ad", e.code}}); }));
    listening_.push_back(events.listen<DailyPuzzleStarted>([this](const DailyPuzzleStarted&) { logEvent("DB_CLICK"); }));
    listening_.push_back(events.listen<DailyPuzzleLeft>([this](const DailyPuzzleLeft&) { logEvent("DB_CLOSE"); }));
    listening_.push_back(events.listen<DailyPuzzleEnded>([this](const DailyPuzzleEnded&) { logEvent("D_PUZZ"); }));
    listening_.push_back(events.listen<DailyRewardClaimed>([this](const DailyRewardClaimed& e) { logEvent("RWD_CLAIM" + std::to_string(e.day)); }));
    listening_.push_back(events.listen<CountdownPaused>([this](const CountdownPaused&) { logEvent("Game_Paused"); }));
    listening_.push_back(events.listen<OpenedFromNotification>([this](const OpenedFromNotification& e) { logEvent("NOIF_" + std::to_string(e.notifType)); }));
    listening_.push_back(events.listen<TutorialProgress>([this](const TutorialProgress& e) {
        static const char* const names[] = {"T_Start", "T_Comp", "T_Skip", "T_F_Skip"};
        record(names[int(e.step)]);
    }));
    listening_.push_back(events.listen<AdHappened>([this](const AdHappened& e) {
        static const char* const names[] = {"Ad_Req", "Ad_Shown", "No_Ad", "R_Ad_Req", "R_Ad_Shown", "NO_R_Ad",
                                            "Bonus_Rewarded_Video"};
        record(names[int(e.what)]);
    }));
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

void AnalyticsManager::LogException(const std::string& ex) { record("Exception", {{"message", ex}}); }

std::vector<AnalyticsEvent> AnalyticsManager::takeEvents() {
    auto out = std::move(events_);
    events_.clear();
    return out;
}

} // namespace wl
