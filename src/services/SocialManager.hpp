#pragma once
// The game's way to the services outside it that the player chooses to use: sharing on Twitter
// and Facebook, handing a picture to the system, the feedback e-mail, rating the game, and the
// game service's sign-in, boards and achievements. Panels call it (through directory().social(),
// core/SocialLink.hpp) and hear back through ZOQDelegate; it also turns game events (a streak of
// hint-free levels, a bought hint, a paid video) into achievement reports.
#include <functional>
#include <string>
#include <vector>

#include "core/SocialLink.hpp"
#include "engine/EventBus.hpp"

namespace wl {

class SocialManager : public SocialLink {
public:
    // The links and names of this build.
    struct Settings {
        std::string storeLink = "https://play.google.com/store/apps/details?id=com.wordlume.game";  // ZOQ_PRODUCTION_BUILD_URL_ANDROID
        std::string bannerLink = "https://wordlume.app/banner.png";                               // ZOQ_BANNER
        std::string feedbackAddress = "feedback@wordlume.app";
        std::string packageId = "com.wordlume.game";
        std::string storePage = "https://play.google.com/store/apps/details";   // the store's link form
        std::string twitterHost = "https://twitter.com";
    };

    static SocialManager& instance();
    // A fresh manager (signed out, no delegate), keeping the settings and the listeners (tests).
    static void resetInstance();

    Settings settings;
    ZOQDelegate* delegatee = nullptr;
    bool isGCLogggedIn = false;

    // ---- SocialLink
    void shareOnTwitter(ZOQDelegate* pDelegate) override;
    void shareOnFacebook(ZOQDelegate* pDelegate) override;
    void sendEmail(ZOQDelegate* pDelegate) override;
    void openNativeShare(const std::string& imgFileName) override;
    void showInAppRatingView() override;
    void showLeaderBoard() override;
    void showAcheivementBoard() override;
    void forgetDelegate(ZOQDelegate* pDelegate) override;

    // The store page (with "reviewId" 0), then rateUsDone.
    void redirectToApp();
    // "RATE_US" = 1, saved at once.
    void rateUsDone();

    // ---- the game service
    void loginGameCenter(std::function<void(bool ok)> didLogin);
    void reportProgress(const std::string& id, double progress);
    void reportSolve5();
    void reportSolve10();
    void reportSolve15();
    void reportSolveLettersUse();
    void reportExposeLetterUse();
    void reportRemoveLettersUse();
    void reportLevel1Done();
    void reportLevel5Done();
    void reportLevel10Done();
    void reportLevel15Done();
    void reportLevel20Done();
    void reportLevel25Done();
    void reportLevel30Done();
    void reportTwitterShareUse();
    void reportFacebookShareUse();
    void reportFeedBackSent();
    void reportGotFreeCoins();

    std::string getBuildVersion() const;

    // ---- the links it opens
    std::string twitterShareText() const;
    std::string twitterShareUrl() const;
    std::string feedbackSubject() const;        // already escaped
    std::string feedbackBody() const;           // as written, before the last escaping
    std::string feedbackMailUrl() const;
    std::string storePageUrl() const;
    // The platform's form encoding with every "+" then written "%20".
    static std::string MyEscapeURL(const std::string& text);

    // Hears the streaks, the bought hints, the paid videos and the solved levels that it reports.
    void listenTo(EventBus& events);

private:
    SocialManager() = default;
    // The one-time mark of an achievement: set (and stored) the first time, which makes its quest
    // claimable, so the quests open after the level.
    void markOnce(bool already, const std::function<void()>& set);
    void reviewStep(int step);
    std::vector<EventBus::Listening> listening_;
    int reviewRuns_ = 0;
    bool firstStepsReported_ = false;   // the first-level achievement, once a launch
};

} // namespace wl
