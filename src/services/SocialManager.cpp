#include "services/SocialManager.hpp"

#include "core/AppMacros.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"
#include "platform/UrlEncoding.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/GoogleGameService.hpp"
#include "services/facebookHandler.hpp"

namespace wl {

namespace {

SocialManager*& current() {
    static SocialManager* m = nullptr;
    return m;
}

// The next frame's work (the main-thread queue runs once a frame), or now without a queue.
void nextFrame(std::function<void()> work) {
    if (MainThreadQueue* q = services().mainQueue) q->post(std::move(work));
    else work();
}

std::string productName() {
    System* sys = services().system;
    std::string name = sys ? sys->productName() : "";
    return name.empty() ? "Wordlume" : name;
}

} // namespace

SocialManager& SocialManager::instance() {
    if (!current()) current() = new SocialManager();   // lives for the whole run
    return *current();
}

void SocialManager::resetInstance() {
    SocialManager& m = instance();
    m.delegatee = nullptr;
    m.isGCLogggedIn = false;
    m.reviewRuns_ = 0;
    m.firstStepsReported_ = false;
}

std::string SocialManager::MyEscapeURL(const std::string& text) {
    std::string s = formEncode(text);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

// ---- Twitter --------------------------------------------------------------------------------

std::string SocialManager::twitterShareText() const {
    const std::string& l = settings.storeLink;
    return "Wordlume is amazing and addictive guessing game! Check it out \n " + l + "\n \nGet the Game:\n" + l;
}

std::string SocialManager::twitterShareUrl() const {
    return settings.twitterHost + "/intent/tweet?text=" + formEncode(twitterShareText());
}

void SocialManager::shareOnTwitter(ZOQDelegate* pDelegate) {
    delegatee = pDelegate;
    System* sys = services().system;
    if (!sys || !sys->openUrl(twitterShareUrl())) {
        // The page never opened: nothing was shared, and nothing is paid or reported for it.
        logWarning("The Twitter share page could not be opened");
        if (delegatee) delegatee->taskNotDone(ZOQTaskTwitterShare, "");
        return;
    }
    reportTwitterShareUse();
    if (delegatee) delegatee->taskDone(ZOQTaskTwitterShare, "");
}

// ---- Facebook -------------------------------------------------------------------------------

void SocialManager::shareOnFacebook(ZOQDelegate* pDelegate) {
    delegatee = pDelegate;
    facebookHandler::instance().shareOnFB(pDelegate);
}

// ---- the feedback e-mail --------------------------------------------------------------------

std::string SocialManager::getBuildVersion() const {
    System* sys = services().system;
    return sys ? sys->version() : "";
}

std::string SocialManager::feedbackSubject() const {
    return MyEscapeURL(productName() + " | Android | " + getBuildVersion());
}

std::string SocialManager::feedbackBody() const {
    GameStateManager& gsm = GameStateManager::Instance();
    const bool player = gsm.user() != nullptr;
    System* sys = services().system;
    std::string b = "//////////////////////// Please write your message Above these lines. Kindly don't change anything "
                    "below ///////////////////////////// \n Level = ";
    b += player ? gsm.getUserLevel() : "";
    b += " \n Coins = ";
    b += std::to_string(player ? gsm.getCoins() : 0);
    b += " \n Device = ";
    b += (sys ? sys->deviceModel() : "") + " " + (sys ? sys->operatingSystem() : "");
    b += "\n" + feedbackSubject();
    return b;
}

std::string SocialManager::feedbackMailUrl() const {
    // The body is escaped once more as a whole, the escaped subject on its last line with it.
    return "mailto:" + settings.feedbackAddress + "?subject=" + feedbackSubject() + "&body=" + MyEscapeURL(feedbackBody());
}

void SocialManager::sendEmail(ZOQDelegate* pDelegate) {
    delegatee = pDelegate;
    System* sys = services().system;
    if (!sys || !sys->openUrl(feedbackMailUrl())) {
        logWarning("The feedback e-mail could not be opened");
        if (pDelegate) pDelegate->taskNotDone(ZOQTaskFeedback, "");
        return;
    }
    reportFeedBackSent();
    if (pDelegate) pDelegate->taskDone(ZOQTaskFeedback, "");
}

void SocialManager::forgetDelegate(ZOQDelegate* pDelegate) {
    if (delegatee == pDelegate) delegatee = nullptr;
    facebookHandler::instance().forgetDelegate(pDelegate);
}

// ---- pictures -------------------------------------------------------------------------------

void SocialManager::openNativeShare(const std::string& imgFileName) {
    System* sys = services().system;
    if (!sys || !sys->shareFile(imgFileName, "")) logWarning("Could not share " + imgFileName);
}

// ---- rating ---------------------------------------------------------------------------------

std::string SocialManager::storePageUrl() const {
    return settings.storePage + "?id=" + formEncode(settings.packageId) + "&reviewId=0";
}

void SocialManager::redirectToApp() {
    System* sys = services().system;
    if (!sys || !sys->openUrl(storePageUrl())) {
        // The page did not open, so the player has not been to rate: the prompt may come again.
        logWarning("The game's page could not be opened");
        return;
    }
    rateUsDone();
}

void SocialManager::rateUsDone() {
    PreferenceStore* prefs = services().prefs;
    if (!prefs) return;
    prefs->setInt(AppMacros::RATE_US_KEY, 1);
    prefs->flush();
}

void SocialManager::showInAppRatingView() {
    // One review flow at a time: a second request while one runs would ask twice.
    if (reviewRuns_ > 0) return;
    reviewStep(0);
}

void SocialManager::reviewStep(int step) {
    GameServices* gs = services().gameServices;
    auto failed = [this](const std::string& title, const std::string& error) {
        reviewRuns_ = 0;
        logInfo(title + ": " + error);
        if (GameStateManager::Instance().isTesting) ZOQAlert::showAlertWith(title, error, AppMacros::OK, "");
    };
    if (!gs) {
        failed("ReviewRequestError", "ErrorRequestingFlow");
        return;
    }
    reviewRuns_ = 1;
    if (step == 0) {
        gs->requestReviewFlow([this, failed](const std::string& error) {
            if (!error.empty()) failed("ReviewRequestError", error);
            else reviewStep(1);
        });
        return;
    }
    gs->launchReviewFlow([failed, this](const std::string& error) {
        if (!error.empty()) {
            failed("ReviewLaunchError", error);
            return;
        }
        // One more frame, and the flow is over; the game does not learn whether the player rated.
        nextFrame([this] { reviewRuns_ = 0; });
    });
}

// ---- the game service -----------------------------------------------------------------------

void SocialManager::loginGameCenter(std::function<void(bool ok)> didLogin) {
    GameServices* gs = services().gameServices;
    if (!gs) {
        if (didLogin) didLogin(false);
        return;
    }
    gs->signIn([this, didLogin = std::move(didLogin)](bool ok) {
        if (ok) isGCLogggedIn = true;
        if (didLogin) didLogin(ok);
    });
}

void SocialManager::reportProgress(const std::string& id, double progress) {
    auto report = [id, progress] {
        GameServices* gs = services().gameServices;
        if (!gs) return;
        gs->reportAchievement(id, progress, [id](bool ok) {
            if (!ok) AnalyticsManager::instance().LogException("Unable to log Social Progress =" + id);
        });
    };
    if (isGCLogggedIn) {
        report();
        return;
    }
    loginGameCenter([report](bool ok) {
        if (ok) report();
    });
}

void SocialManager::showLeaderBoard() {
    if (!isGCLogggedIn) {
        loginGameCenter(nullptr);   // the board opens on the next press
        return;
    }
    if (GameServices* gs = services().gameServices) gs->showLeaderboards();
}

void SocialManager::showAcheivementBoard() {
    if (!isGCLogggedIn) {
        loginGameCenter(nullptr);
        return;
    }
    if (GameServices* gs = services().gameServices) gs->showAchievements();
}

void SocialManager::markOnce(bool already, const std::function<void()>& set) {
    if (already) return;
    set();
    gameEvents().send(QuestBecameClaimable{});
}

void SocialManager::reportSolve5() {
    GameStateManager& g = GameStateManager::Instance();
    markOnce(g.solveWOH5(), [&] { g.setSolveWOH5(true); });
    reportProgress(GoogleGameService::achievement_guess_fan, 100);
}
void SocialManager::reportSolve10() {
    GameStateManager& g = GameStateManager::Instance();
    markOnce(g.solveWOH10(), [&] { g.setSolveWOH10(true); });
    reportProgress(GoogleGameService::achievement_guess_expert, 100);
}
void SocialManager::reportSolve15() {
    GameStateManager& g = GameStateManager::Instance();
    markOnce(g.solveWOH15(), [&] { g.setSolveWOH15(true); });
    reportProgress(GoogleGameService::achievement_guess_unbeatable, 100);
}
void SocialManager::reportSolveLettersUse() {
    GameStateManager& g = GameStateManager::Instance();
    markOnce(g.solveHintUsed(), [&] { g.setSolveHintUsed(true); });
    reportProgress(GoogleGameService::achievement_solved, 100);
}
void SocialManager::reportExposeLetterUse() {
    GameStateManager& g = GameStateManager::Instance();
    markOnce(g.exposeHintUsed(), [&] { g.setExposeHintUsed(true); });
    reportProgress(GoogleGameService::achievement_exposed, 100);
}
void SocialManager::reportRemoveLettersUse() {
    GameStateManager& g = GameStateManager::Instance();
    markOnce(g.removeHintUsed(), [&] { g.setRemoveHintUsed(true); });
    reportProgress(GoogleGameService::achievement_removed, 100);
}
void SocialManager::reportLevel1Done() { reportProgress(GoogleGameService::achievement_level_1, 100); }
void SocialManager::reportLevel5Done() { reportProgress(GoogleGameService::achievement_level_5, 100); }
void SocialManager::reportLevel10Done() { reportProgress(GoogleGameService::achievement_level_10, 100); }
void SocialManager::reportLevel15Done() { reportProgress(GoogleGameService::achievement_level_15, 100); }
void SocialManager::reportLevel20Done() { reportProgress(GoogleGameService::achievement_level_20, 100); }
void SocialManager::reportLevel25Done() { reportProgress(GoogleGameService::achievement_level_25, 100); }
void SocialManager::reportLevel30Done() { reportProgress(GoogleGameService::achievement_level_30, 100); }
void SocialManager::reportTwitterShareUse() { reportProgress(GoogleGameService::achievement_twitter_shared, 100); }
void SocialManager::reportFacebookShareUse() { reportProgress(GoogleGameService::achievement_facebook_shared, 100); }
void SocialManager::reportFeedBackSent() { reportProgress(GoogleGameService::achievement_feedback_send, 100); }
void SocialManager::reportGotFreeCoins() { reportProgress(GoogleGameService::achievement_free_coins, 100); }

void SocialManager::listenTo(EventBus& events) {
    listening_.clear();
    listening_.push_back(events.listen<HintFreeStreak>([this](const HintFreeStreak& e) {
        if (e.solves == 5) reportSolve5();
        else if (e.solves == 10) reportSolve10();
        else if (e.solves == 15) reportSolve15();
    }));
    // Only a bought hint counts, never a free one.
    listening_.push_back(events.listen<HintPaidFor>([this](const HintPaidFor& e) {
        switch (e.hint) {
        case Hint::ExposeLetter: reportExposeLetterUse(); break;
        case Hint::RemoveLetters: reportRemoveLettersUse(); break;
        case Hint::SolveQuestion: reportSolveLettersUse(); break;
        case Hint::FirstPicture:
        case Hint::SecondPicture: break;
        }
    }));
    listening_.push_back(events.listen<RewardedVideoPaid>([this](const RewardedVideoPaid&) { reportGotFreeCoins(); }));
    // "First Steps" is earned by solving a level. A new main level is 2 or more, so the level-up
    // never reports it; the first level solved in a launch does, which also gives it to a player
    // who solved levels before it could be earned (the service keeps the first moment).
    firstStepsReported_ = false;
    listening_.push_back(events.listen<SubLevelCompleted>([this](const SubLevelCompleted&) {
        if (firstStepsReported_) return;
        firstStepsReported_ = true;
        reportLevel1Done();
    }));
}

} // namespace wl
