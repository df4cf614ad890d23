#pragma once
// The outside services the game talks to: advertising, the social network, the game service
// (achievements, in-app review), local notifications and remote configuration. On the desktop
// each has a stand-in that says honestly when something is not available.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Clock.hpp"

namespace wl {

// ---- advertising -------------------------------------------------------------------------
enum class AdKind { Banner, Interstitial, Rewarded };

struct AdEvents {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onFailedToShow;
    std::function<void(double amount, const std::string& type)> onPaid; // rewarded only
};

class Ads {
public:
    virtual ~Ads() = default;
    virtual void initialize(std::function<void(bool ok)> done) = 0;
    // Loads one ad of the kind; done(false, reason) when none could be loaded.
    virtual void load(AdKind kind, const std::string& adUnitId, std::function<void(bool ok, const std::string& error)> done) = 0;
    virtual bool isLoaded(AdKind kind) = 0;
    virtual bool canShow(AdKind kind) = 0;
    // Shows a loaded ad; false when nothing could be shown. Events may arrive on another thread.
    virtual bool show(AdKind kind, AdEvents events) = 0;
    virtual void destroy(AdKind kind) = 0;
    virtual void setBannerVisible(bool visible) = 0;
};

// ---- social network ----------------------------------------------------------------------
// What a login, a share or a post answered: no error text at all when it went through; an error
// text (which may be empty) when it did not; cancelled when the player turned it down.
struct SocialResult {
    std::optional<std::string> error;
    bool cancelled = false;
    bool succeeded() const { return !error && !cancelled; }
};

class Social {
public:
    virtual ~Social() = default;
    virtual bool isInitialized() = 0;
    virtual void initialize(std::function<void(bool ok)> done) = 0;
    virtual void activateApp() = 0;                    // the app-launch event
    virtual bool isLoggedIn() = 0;                     // enough for a link share
    virtual bool canPublish() = 0;                     // logged in with permission to post photos
    virtual void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialResult&)> done) = 0;
    virtual void shareLink(const std::string& url, const std::string& title, const std::string& description,
                           const std::string& pictureUrl, std::function<void(const SocialResult&)> done) = 0;
    // A picture to the player's photos (encoded image bytes under a file name, with a message).
    virtual void postPhoto(const std::string& fileName, const std::string& bytes, const std::string& message,
                           std::function<void(const SocialResult&)> done) = 0;
    // One analytics event, already completed with the game's common parameters.
    virtual void logAppEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

// ---- game service ------------------------------------------------------------------------
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void signIn(std::function<void(bool ok)> done) = 0;
    virtual bool isSignedIn() = 0;
    virtual void reportAchievement(const std::string& achievementId, double percent, std::function<void(bool ok)> done) = 0;
    virtual bool showAchievements() = 0;
    virtual bool showLeaderboards() = 0;
    // The achievements unlocked on this device with the moment each was first unlocked (ISO 8601),
    // for a service whose board the game draws itself; empty for one with its own screens.
    virtual std::map<std::string, std::string> unlockedAchievements() { return {}; }
    // The in-app review: a flow is prepared, then launched; each answers with "" or the name of
    // its error ("ErrorRequestingFlow", "ErrorLaunchingFlow").
    virtual void requestReviewFlow(std::function<void(const std::string& error)> done) = 0;
    virtual void launchReviewFlow(std::function<void(const std::string& error)> done) = 0;
};

// ---- local notifications -----------------------------------------------------------------
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string intentData;             // handed back when the player opens the app from it
    DateTime fireTime;
    std::optional<double> repeatSeconds;
    std::string smallIcon, largeIcon;   // resources of the app ("icon_0", "icon_1")
    bool autoCancel = true;             // dismissed when tapped
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void registerChannel(const std::string& id, const std::string& name, const std::string& description) = 0;
    virtual bool schedule(const LocalNotification& n) = 0;  // false: not available here
    virtual void cancelAll() = 0;
    virtual void cancelAllDisplayed() = 0;
    virtual void cancelAllScheduled() = 0;
    virtual std::vector<LocalNotification> scheduled() = 0;
    // The intent data of the notification that opened the app, if any.
    virtual std::optional<std::string> launchIntentData() = 0;
    // Called with the intent data of a notification that arrives while the game runs.
    virtual void setReceivedHandler(std::function<void(const std::string& intentData)> handler) = 0;
};

// ---- remote configuration ----------------------------------------------------------------
struct RemoteConfigResponse {
    enum Origin { Default = 0, Cached = 1, Remote = 2 };
    Origin origin = Default;
    std::string json;                   // the application configuration: one JSON object ("" when none)
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual void initialize(std::function<void(bool ok)> done) = 0;
    virtual bool isSignedIn() = 0;
    virtual void signInAnonymously(std::function<void(bool ok)> done) = 0;
    // Reports exactly once, on the main thread.
    virtual void fetch(std::function<void(const RemoteConfigResponse&)> done) = 0;
};

} // namespace wl
