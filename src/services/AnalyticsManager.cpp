#include "services/AnalyticsManager.hpp"

#include "core/AppMacros.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "engine/Log.hpp"
#include "services/SocialManager.hpp"
#include "services/facebookHandler.hpp"

namespace wl {

namespace {
constexpr size_t kKeptEvents = 10000;
} // namespace

AnalyticsManager& AnalyticsManager::instance() {
    static AnalyticsManager manager;
    return manager;
}

void AnalyticsManager::listenTo(EventBus& events) {
    listening_.clear();
    auto on = [&]<class E>(std::function<void(const E&)> fn) { listening_.push_back(events.listen<E>(std::move(fn))); };
    // screens and panels: the names they pass are logged as they are ("GameLayerScreen", "UI_HINT", ...)
    on(std::function([this](const ScreenShown& e) { logEvent(e.screen); }));
    on(std::function([this](const LevelCompleteShown&) { LogQuestComUIShown(); }));
    on(std::function([this](const LevelCompleteClaimed&) { LogQuestCompCoinClaimed(); }));
    on(std::function([this](const CoinWalletClaimed&) { LogCoinWalletClaimed(); }));
    on(std::function([this](const PromoAdTapped& e) { logEvent("PROMO_Ad", {{"PROMO_Ad", e.code}}); }));
    on(std::function([this](const LevelUpShareClicked&) { LogShareLevelUpButtonClicked(); }));
    // play
    on(std::function([this](const FreshUserStarted&) { LogFreshUser(); }));
    on(std::function([this](const SubLevelCompleted& e) { LogSubLevelCompleted(e.levelId); }));
    on(std::function([this](const MainLevelCompleted& e) { LogLevelCompleted(e.mainLevel); }));
    on(std::function([this](const AllLevelsCompleted& e) { logAllLevelsCompleted(e.category); }));
    on(std::function([this](const HintUsed& e) {
        // (the board sends a picture hint's use only when it was bought, as it logs it)
        switch (e.hint) {
        case Hint::ExposeLetter: logExposeLetter(); break;
        case Hint::RemoveLetters: logRemoveLetter(); break;
        case Hint::SolveQuestion: logSolveQuestion(); break;
        case Hint::FirstPicture: logShowFirstPicture(); break;
        case Hint::SecondPicture: logShowSecondPicture(); break;
        }
    }));
    on(std::function([this](const ShareButtonClicked&) { LogShareButtonClicked(); }));
    on(std::function([this](const ResetLettersUsed&) { LogResetAlphaUsed(); }));
    // quests
    on(std::function([this](const QuestClaimed& e) { logEvent("Quest_" + std::to_string(e.questId)); }));
    // the daily puzzle, the daily reward and the tutorial
    on(std::function([this](const DailyPuzzleStarted&) { logEvent(AppMacros::ZOQ_DAILY_BUTTON_CLICK); }));
    on(std::function([this](const DailyPuzzleLeft&) { logEvent(AppMacros::ZOQ_DAILY_CLOSE_BUTTON_CLICK); }));
    on(std::function([this](const DailyPuzzleEnded&) { logEvent("D_PUZZ"); }));
    on(std::function([this](const CountdownPaused&) { LogPauseGame(); }));
    on(std::function([this](const DailyRewardClaimed& e) { logEvent(AppMacros::ZOQ_REWARDS_CLAIM + std::to_string(e.day)); }));
    on(std::function([this](const TutorialProgress& e) {
        switch (e.step) {
        case TutorialStep::Started: LogStartTutorial(); break;
        case TutorialStep::Completed: LogCompletedTutorial(); break;
        case TutorialStep::Skipped: LogSkipTutorial(); break;
        case TutorialStep::EndedByBackKey: LogSkipTutorialForced(); break;
        }
    }));
    // adverts (the ad network's number, 3, is not part of the event)
    on(std::function([this](const AdHappened& e) {
        switch (e.what) {
        case AdNews::Requested: LogAdRequested(); break;
        case AdNews::Shown: LogAdShown(3); break;
        case AdNews::NoneReady: LogNoAddAvailable(); break;
        case AdNews::RewardedRequested: LogAdRewaredRequest(); break;
        case AdNews::RewardedShown: LogRewardedAdShown(3); break;
        case AdNews::NoRewardedReady: LogNoRewardedAdShown(3); break;
        case AdNews::BonusVideoShown: LogBonusCoinAdRewardShown(); break;
        }
    }));
    // notifications and start-up
    on(std::function([this](const OpenedFromNotification& e) { LogOpenFromNotification(e.notifType); }));
    on(std::function([this](const ServerTimeFailed& e) { LogServerTimeError(e.code); }));
    on(std::function([this](const ServerTimeFetched&) { LogServerTimeFetch(); }));
}

void AnalyticsManager::logEvent(const std::string& pScreen, std::map<std::string, std::string> parameters) {
    AnalyticsEvent sent = facebookHandler::instance().LogEvent(pScreen, std::move(parameters));
    if (events_.size() >= kKeptEvents) events_.erase(events_.begin(), events_.begin() + kKeptEvents / 10);
    events_.push_back(std::move(sent));
}

void AnalyticsManager::LogException(const std::string& ex) {
    // Not an analytics event: the handler drops it. The developer log and the tests keep it.
    logWarning(ex);
    if (exceptions_.size() >= 100) exceptions_.erase(exceptions_.begin());
    exceptions_.push_back(ex);
    facebookHandler::instance().LogException(ex);
}

void AnalyticsManager::LogLevelCompleted(int pLevel) {
    logEvent("MainLevelUp", {{"Level", std::to_string(pLevel)}});
    SocialManager& social = SocialManager::instance();
    switch (pLevel) {
    case 1: social.reportLevel1Done(); break;
    case 5: social.reportLevel5Done(); break;
    case 10: social.reportLevel10Done(); break;
    case 15: social.reportLevel15Done(); break;
    case 20: social.reportLevel20Done(); break;
    case 25: social.reportLevel25Done(); break;
    case 30: social.reportLevel30Done(); break;
    default: break;
    }
}

void AnalyticsManager::LogSubLevelCompleted(const std::string& pLevel) {
    std::map<std::string, std::string> p;
    if (size_t dash = pLevel.find('-'); dash != std::string::npos) {
        p["MainLevel"] = pLevel.substr(0, dash);
        std::string rest = pLevel.substr(dash + 1);
        p["SubLevel"] = rest.substr(0, rest.find('-'));
    }
    p["Level"] = pLevel;
    switch (GameStateManager::Instance().userCategory()) {
    case UserInfo::DEF_CAT: p["Category"] = "Default"; break;
    case UserInfo::LOGO_CAT: p["Category"] = "Logo"; break;
    case UserInfo::KID_CAT: p["Category"] = "Kid"; break;
    case UserInfo::DAILY_CAT: p["Category"] = "Daily"; break;
    default: break;
    }
    logEvent("LevelUp", std::move(p));
}

void AnalyticsManager::logAllLevelsCompleted(int32_t pLevel) {
    const char* letter = pLevel == UserInfo::DEF_CAT    ? "G"
                         : pLevel == UserInfo::LOGO_CAT ? "L"
                         : pLevel == UserInfo::KID_CAT  ? "K"
                         : pLevel == UserInfo::DAILY_CAT ? "D"
                                                         : nullptr;
    if (letter) logEvent(letter + AppMacros::ZOQ_EVENT_LELVEL_COMPLETES);
}

void AnalyticsManager::LogServerTimeError(const std::string& error) { logEvent("STE-Err-" + error); }

void AnalyticsManager::LogOpenFromNotification(int notifType) { logEvent("NOIF_" + std::to_string(notifType)); }

void AnalyticsManager::logExposeLetter() { logEvent(AppMacros::ZOQ_EVENT_EXPOSE_LETTER); }
void AnalyticsManager::logRemoveLetter() { logEvent(AppMacros::ZOQ_EVENT_REMOVE_LETTERS); }
void AnalyticsManager::logSolveQuestion() { logEvent(AppMacros::ZOQ_EVENT_SOLVE_QUESTION); }
void AnalyticsManager::logShowFirstPicture() { logEvent(AppMacros::ZOQ_EVENT_1ST_PIC); }
void AnalyticsManager::logShowSecondPicture() { logEvent(AppMacros::ZOQ_EVENT_2ND_PIC); }

std::vector<AnalyticsEvent> AnalyticsManager::takeEvents() {
    auto out = std::move(events_);
    events_.clear();
    return out;
}

} // namespace wl
