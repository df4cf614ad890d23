#pragma once
// Desktop stand-ins for the outside services that this build does not have. Each says honestly
// that it is not available: nothing is loaded, nobody is signed in, nothing is scheduled, and
// every request reports failure. Callbacks are delivered later on the main thread
// (services().mainQueue), or at once when no queue is set. Later issues replace these.
#include "platform/OutsideServices.hpp"

namespace wl {

class UnavailableAds : public Ads {
public:
    void initialize(std::function<void(bool ok)> done) override;
    void load(AdKind kind, const std::string& adUnitId,
              std::function<void(bool ok, const std::string& error)> done) override;
    bool isLoaded(AdKind) override { return false; }
    bool canShow(AdKind) override { return false; }
    bool show(AdKind kind, AdEvents events) override;
    void destroy(AdKind) override {}
    void setBannerVisible(bool) override {}
};

class UnavailableSocial : public Social {
public:
    void initialize(std::function<void(bool ok)> done) override;
    bool isLoggedIn() override { return false; }
    void logIn(const std::vector<std::string>& permissions,
               std::function<void(bool ok, const std::string& error)> done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   const std::string& pictureUrl, std::function<void(bool ok, const std::string& error)> done) override;
    void postPhoto(const std::string& pngPath, const std::string& caption,
                   std::function<void(bool ok, const std::string& error)> done) override;
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>& params) override;
};

class UnavailableGameServices : public GameServices {
public:
    void signIn(std::function<void(bool ok)> done) override;
    bool isSignedIn() override { return false; }
    void reportAchievement(const std::string& achievementId, double percent, std::function<void(bool ok)> done) override;
    bool showAchievements() override;
    bool showLeaderboards() override;
    void requestReview(std::function<void(bool ok)> done) override;
};

class UnavailableNotifications : public Notifications {
public:
    void registerChannel(const std::string&, const std::string&, const std::string&) override {}
    bool schedule(const LocalNotification& n) override;
    void cancelAll() override {}
    void cancelAllDisplayed() override {}
    void cancelAllScheduled() override {}
    std::vector<LocalNotification> scheduled() override { return {}; }
    std::optional<std::string> launchIntentData() override { return std::nullopt; }
    void setReceivedHandler(std::function<void(const std::string&)>) override {}
};

} // namespace wl
