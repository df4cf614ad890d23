#include "features/NotificationHandler.hpp"

#include <nlohmann/json.hpp>

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "features/TimeController.hpp"
#include "platform/Services.hpp"

namespace wl {

NotificationHandler::NotificationHandler() {
    declareParam("coinWalletDelay", ParamKind::Number);   // the treasure box after the coin-wallet one
    RegisterNotifications();
}

NotificationHandler::~NotificationHandler() {
    if (Notifications* n = services().notifications) n->setReceivedHandler(nullptr);
}

std::optional<DateTime>& NotificationHandler::_today() { return TimeController::instace().todayForNotifications; }

void NotificationHandler::RegisterNotifications() {
    if (Notifications* n = services().notifications) n->registerChannel(channelId, kChannelName, kChannelDescription);
}

void NotificationHandler::start() {
    _today() = TimeController::instace().currTime();
    Notifications* n = services().notifications;
    if (!n) return;
    n->setReceivedHandler([this](const std::string& data) { handleNotificationClick(data); });
    if (auto opened = n->launchIntentData()) handleNotificationClick(*opened);
    CancelPreviousNotifications();
}

void NotificationHandler::onApplicationPause(bool paused) {
    if (!paused) return;
    CancelPreviousNotifications();
    scheduleNotifications();
}

std::string NotificationHandler::intentData(int32_t notifType) {
    return "{\"title\": \"Notification\", \"data\": \"" + std::to_string(notifType) + "\"}";
}

void NotificationHandler::ScheduleNotification(const DateTime& date, const std::string& Title, const std::string& message,
                                               int32_t notifType, double repeatIntervalSeconds) {
    Notifications* n = services().notifications;
    if (!n) return;
    LocalNotification note;
    note.channelId = channelId;
    note.title = Title;
    note.text = message;
    note.smallIcon = "icon_0";
    note.largeIcon = "icon_1";
    note.autoCancel = true;
    note.fireTime = date;
    if (repeatIntervalSeconds != 0) note.repeatSeconds = repeatIntervalSeconds;
    note.intentData = intentData(notifType);
    n->schedule(note);
}

void NotificationHandler::CancelPreviousNotifications() {
    Notifications* n = services().notifications;
    if (!n) return;
    n->cancelAll();
    n->cancelAllDisplayed();
    n->cancelAllScheduled();
}

void NotificationHandler::scheduleNotifications() {
    // 1
    const std::optional<DateTime> T = _today();
    if (!T) return;
    Clock* clock = services().clock;
    if (!clock) return;
    const DateTime now = clock->nowLocal();
    // 2
    double d = T->secondsSince(now);
    if (d > 0) {
        DateTime D = T->addSeconds(d);
        DateTime daily = D.atOffset(now.offsetMinutes()).date().addSeconds(13 * 3600.0);
        ScheduleNotification(daily, AppMacros::TXT_CONGRACTS, AppMacros::LOCAL_NOTIF_DAILY_RWD_TEXT,
                             int32_t(NotifType::DailyRwd), 0);
        DateTime comeBack = daily.addDays(1).date().addSeconds(9 * 3600.0);
        ScheduleNotification(comeBack, AppMacros::LOCAL_TXT_STRUCK_TITLE, AppMacros::LOCAL_COMEBACK_NOTIF_TEXT,
                             int32_t(NotifType::ComeBack), kDaySeconds);
    }
    // 3
    ScheduleNotification(now.addSeconds(3 * 3600.0), AppMacros::LOCAL_COIN_WALLET_FULL_TITLE,
                         AppMacros::LOCAL_COIN_WALLET_FULL_MSG, int32_t(NotifType::CoinWallet), kDaySeconds);
}

void NotificationHandler::handleNotificationClick(const std::string& data) {
    if (data.size() > kMaxIntentBytes) return;
    const nlohmann::json j = nlohmann::json::parse(data, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("data")) return;
    const nlohmann::json& v = j["data"];
    if (v.is_string()) handleNotifType(v.get<std::string>());
    else if (v.is_number_integer()) handleNotifType(std::to_string(v.get<int64_t>()));
}

void NotificationHandler::handleNotifType(const std::string& notifType) {
    // 1
    if (notifType.empty()) return;
    // 2: a decimal number, or nothing at all
    if (notifType.size() > 9) return;
    for (size_t i = 0; i < notifType.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(notifType[i])) || (i == 0 && notifType[i] == '-' && notifType.size() > 1)))
            return;
    const int32_t n = std::stoi(notifType);
    GameStateManager& gsm = GameStateManager::Instance();
    {
        PlayerAction action;
        if (n == int32_t(NotifType::CoinWallet)) {
            // 3
            gsm.setFreeAdCount(AppMacros::FREE_COIN_WALLET);
            invoke("showCoinWalletWithDelay", param<float>("coinWalletDelay"), [this] { showCoinWalletWithDelay(); });
        } else if (n == int32_t(NotifType::ComeBack)) {
            // 4
            gsm.addCoins(AppMacros::FREE_STRUCK_COINS);
            if (BoardLink* b = directory().board()) b->upDateCoinsOnScreen();
        }
    }
    // 6
    gameEvents().send(OpenedFromNotification{n});
}

void NotificationHandler::showCoinWalletWithDelay() {
    if (BoardLink* b = directory().board()) b->teasureBoxButtonClicked();
}

} // namespace wl
