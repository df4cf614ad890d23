#pragma once
// Local notifications on the desktop. The schedule lives in notifications.json in the player's
// data folder (written beside it and renamed over it), one entry per notification with its
// channel, title, text, fire time (local ISO 8601), repeat interval and intent data; cancelling
// empties it. While the game is in the background and an entry falls due, it is shown through
// the desktop's notification service (freedesktop notifications, through the notify-send
// program, when it and a session bus are there; otherwise nothing is shown and nothing fails);
// activating it hands its intent data back as a notification that arrived while the game runs.
// A repeating entry moves on by its interval, another one is dropped once shown.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/OutsideServices.hpp"

namespace wl {

class MainThreadQueue;

class DesktopNotifications : public Notifications {
public:
    // dataDir "" keeps the schedule in memory only. The queue receives activations (from the
    // desktop's service, on another thread).
    DesktopNotifications(std::string dataDir, MainThreadQueue* queue);
    ~DesktopNotifications() override;

    void registerChannel(const std::string& id, const std::string& name, const std::string& description) override;
    bool schedule(const LocalNotification& n) override;
    void cancelAll() override;
    void cancelAllDisplayed() override;
    void cancelAllScheduled() override;
    std::vector<LocalNotification> scheduled() override { return entries_; }
    // Given once: the notification opened the game once.
    std::optional<std::string> launchIntentData() override { return std::exchange(launch_, std::nullopt); }
    void setReceivedHandler(std::function<void(const std::string& intentData)> handler) override;

    // The game was opened from a notification with this intent data (--from-notification).
    void setLaunchIntentData(std::string data) { launch_ = std::move(data); }
    // Shows the entries that are due at now (only while the game is in the background).
    void deliverDue(const DateTime& now, bool inBackground);
    // Seconds from now to the next entry's fire time (infinity when none).
    double secondsUntilNextDue(const DateTime& now) const;

    std::string filePath() const;
    // The schedule as the file holds it.
    static std::string toJson(const std::vector<LocalNotification>& entries);
    static std::optional<std::vector<LocalNotification>> fromJson(const std::string& text);

    // Shows one notification on the desktop; false when no service is there. Replaceable (tests).
    std::function<bool(const LocalNotification&)> show;

private:
    void write();
    bool showWithNotifySend(const LocalNotification& n);
    struct Shared;                      // what a notification's waiting thread may still reach

    std::string dataDir_;
    std::vector<LocalNotification> entries_;
    std::optional<std::string> launch_;
    std::shared_ptr<Shared> shared_;
    std::string channelName_;
};

} // namespace wl
