#pragma once
// What the player does, recorded as analytics events: a name and text parameters, completed on
// the way out by the Facebook handler (services/facebookHandler) with the common parameters
// ("Internet", "TestEvent", "ShowAds"; "-" in the name sent as "_") and sent as an app event
// (on the desktop: the local event log, events.jsonl). The manager hears the game's events
// (core/GameEvents.hpp) once the composition root has it listen; the main-level achievements
// go from here to the social manager. Every event sent is also kept, in order, until someone
// takes it (the automation interface's "events").
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/EventBus.hpp"

namespace wl {

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

class AnalyticsManager {
public:
    static AnalyticsManager& instance();

    void listenTo(EventBus& events);
    void stopListening() { listening_.clear(); }

    // ---- the generic operations
    void logEvent(const std::string& pScreen, std::map<std::string, std::string> parameters = {});
    // Something outside the game failed (an advert that could not be loaded). Exceptions are not
    // analytics events: they go to the developer log, and the last 100 are kept for tests.
    void LogException(const std::string& ex);
    std::vector<std::string> takeExceptions() { return std::exchange(exceptions_, {}); }
    // "MainLevelUp" with "Level", then the level achievement for 1, 5, 10, 15, 20, 25 and 30.
    void LogLevelCompleted(int pLevel);
    // "LevelUp" with "MainLevel", "SubLevel" (when the id has a "-"), "Level" and "Category".
    void LogSubLevelCompleted(const std::string& pLevel);
    // "G", "L", "K" or "D" + "ZOQ_ALL_LELVEL_COMPLETES"; nothing for another category.
    void logAllLevelsCompleted(int32_t pLevel);
    // "STE-Err-" + the code (a status code, "0" for no answer, or "SER-DT-NULL").
    void LogServerTimeError(const std::string& error);
    void LogOpenFromNotification(int notifType);   // "NOIF_" + the type

    // ---- one fixed event each
    void LogFreshUser() { logEvent("FreshUser"); }
    void logExposeLetter();
    void logRemoveLetter();
    void logSolveQuestion();
    void logShowFirstPicture();
    void logShowSecondPicture();
    void LogCoinWalletClaimed() { logEvent("CW_CLAIM"); }
    void LogShareLevelUpButtonClicked() { logEvent("Share_Lv_Up"); }
    void LogPauseGame() { logEvent("Game_Paused"); }
    void LogQuestComUIShown() { logEvent("UI_QC"); }
    void LogQuestCompCoinClaimed() { logEvent("QC_CLAIM"); }
    void LogStartTutorial() { logEvent("T_Start"); }
    void LogCompletedTutorial() { logEvent("T_Comp"); }
    void LogSkipTutorial() { logEvent("T_Skip"); }
    void LogSkipTutorialForced() { logEvent("T_F_Skip"); }
    void LogServerTimeFetch() { logEvent("STE_Success"); }
    void LogAdRequested() { logEvent("Ad_Req"); }
    void LogAdShown(int /*adId*/) { logEvent("Ad_Shown"); }
    void LogNoAddAvailable() { logEvent("No_Ad"); }
    void LogAdRewaredRequest() { logEvent("R_Ad_Req"); }
    void LogRewardedAdShown(int /*adId*/) { logEvent("R_Ad_Shown"); }
    void LogNoRewardedAdShown(int /*adId*/) { logEvent("NO_R_Ad"); }
    void LogBonusCoinAdRewardShown() { logEvent("Bonus_Rewarded_Video"); }
    void LogFacebookShare() { logEvent("FB_Share"); }
    void LogShareButtonClicked() { logEvent("ShareBtn"); }
    void LogResetAlphaUsed() { logEvent("ResetBtn"); }

    // The events as they were sent (completed), oldest first; the last 10,000 are kept.
    std::vector<AnalyticsEvent> takeEvents();              // and forget them
    const std::vector<AnalyticsEvent>& events() const { return events_; }

private:
    AnalyticsManager() = default;
    std::vector<AnalyticsEvent> events_;
    std::vector<std::string> exceptions_;
    std::vector<EventBus::Listening> listening_;
};

} // namespace wl
