#pragma once
// The game's local notifications: when the game goes to the background (and when quitting is
// confirmed) it schedules three on one channel, timed from the reference time "today": the
// daily reward is ready, a come-back offer of 30 coins, and a full coin wallet; every start
// cancels them. Opening the game from one rewards the player: 30 coins for the come-back one,
// the treasure box's count set to 25 and the box opened a second later for the coin wallet.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Behaviour.hpp"
#include "platform/Clock.hpp"

namespace wl {

class NotificationHandler : public Behaviour {
public:
    static inline const std::string channelId = "ZOQ";
    static inline const std::string kChannelName = "Wordlume";
    static inline const std::string kChannelDescription = "Generic notifications";
    static constexpr double kDaySeconds = 24 * 3600.0;
    static constexpr size_t kMaxIntentBytes = 4096;

    NotificationHandler();
    ~NotificationHandler() override;
    std::string className() const override { return "NotificationHandler"; }
    void start() override;
    void onApplicationPause(bool paused) override;

    void RegisterNotifications();
    // The reference time the daily-reward and come-back notifications are timed from; kept
    // with the world time (the start-up screen writes it there too). The last write wins.
    static std::optional<DateTime>& _today();
    static void scheduleNotifications();
    static void ScheduleNotification(const DateTime& date, const std::string& Title, const std::string& message,
                                     int32_t notifType, double repeatIntervalSeconds);
    static void CancelPreviousNotifications();
    // {"title": "Notification", "data": "1"}
    static std::string intentData(int32_t notifType);

    // Data that is not a JSON object with a non-empty decimal "data" grants nothing.
    void handleNotificationClick(const std::string& intentData);
    void handleNotifType(const std::string& notifType);
    void showCoinWalletWithDelay();
};

} // namespace wl
