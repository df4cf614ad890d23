#pragma once
// Local notifications in a browser. The schedule is kept in memory and handed to the page
// (publish), which shows a due one through the browser's Notification API while the tab is open
// in the background, if the player allowed notifications for the site; otherwise the schedule
// is all there is, and nothing fails. A browser cannot show a notification of a closed tab at a
// time set in advance. Clicking a shown notification hands its intent data back to the game
// (received()), or opens the game with it (--from-notification) when its tab had gone.
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/OutsideServices.hpp"

namespace wl {

class MainThreadQueue;

class BrowserNotifications : public Notifications {
public:
    using Publish = std::function<void(const std::string& scheduleJson)>;
    BrowserNotifications(Publish publish, MainThreadQueue* queue);
    ~BrowserNotifications() override;

    void registerChannel(const std::string& id, const std::string& name, const std::string& description) override;
    bool schedule(const LocalNotification& n) override;
    void cancelAll() override;
    void cancelAllDisplayed() override;
    void cancelAllScheduled() override;
    std::vector<LocalNotification> scheduled() override { return entries_; }
    std::optional<std::string> launchIntentData() override { return std::exchange(launch_, std::nullopt); }
    void setReceivedHandler(std::function<void(const std::string& intentData)> handler) override;

    void setLaunchIntentData(std::string data) { launch_ = std::move(data); }
    // A shown notification was clicked while the game runs: its handler runs in the next frame.
    void received(const std::string& intentData);
    // The page shows due notifications itself (a hidden tab runs no frames): nothing to do here.
    void deliverDue(const DateTime&, bool) {}
    double secondsUntilNextDue(const DateTime&) const { return std::numeric_limits<double>::infinity(); }

    // What publish gets: [{"channel","title","text","fireMs","repeatMs","intentData"}], fireMs
    // the UTC milliseconds of the fire time, repeatMs 0 for none.
    static std::string toJson(const std::vector<LocalNotification>& entries);
    // The instance the page's clicks reach (the last one made).
    static BrowserNotifications* current();

private:
    void publish();
    Publish publish_;
    MainThreadQueue* queue_;
    std::vector<LocalNotification> entries_;
    std::optional<std::string> launch_;
    std::function<void(const std::string&)> handler_;
};

} // namespace wl
