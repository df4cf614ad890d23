// The local notifications: their times from the reference time, the rewards on opening, bad
// intent data, and the desktop's schedule file.
#include <gtest/gtest.h>

#include <filesystem>

#include "PanelTestSupport.hpp"
#include "core/AppMacros.hpp"
#include "features/NotificationHandler.hpp"
#include "features/TimeController.hpp"
#include "platform/FileAccess.hpp"

using namespace wl;

namespace {

DateTime local(int y, int mo, int d, int h, int mi = 0) { return DateTime::fromFields(y, mo, d, h, mi, 0, 60); }

class NotificationHandlerTest : public test::PanelTest {
protected:
    NotificationHandlerTest() {
        TimeController::resetInstance();
        fakes.clock.setLocal(2026, 3, 1, 20, 0, 0);
        holder = scene.root()->createChild("notificationHandler");
        handler = holder->addBehaviour<NotificationHandler>();
        handler->setParams({{"coinWalletDelay", 1}});
    }
    ~NotificationHandlerTest() override { TimeController::resetInstance(); }
    std::vector<LocalNotification> schedule() { return fakes.notifications.scheduled(); }
    Node* holder = nullptr;
    NotificationHandler* handler = nullptr;
};

TEST_F(NotificationHandlerTest, BackgroundSchedulesTheThreeFromTheReferenceTimeOnceEachTime) {
    step(0.1f);
    EXPECT_EQ(NotificationHandler::_today(), fakes.clock.nowLocal().addSeconds(0)) << "the start takes the time of the clock";
    // T = 2 March 00:00, now 1 March 20:00.
    NotificationHandler::_today() = local(2026, 3, 2, 0);
    handler->onApplicationPause(true);
    handler->onApplicationPause(false);
    handler->onApplicationPause(true);
    auto s = schedule();
    ASSERT_EQ(s.size(), 3u) << "the second time cancels the first set";
    EXPECT_EQ(s[0].fireTime, local(2026, 3, 2, 13));
    EXPECT_EQ(s[0].title, "Congratulations");
    EXPECT_EQ(s[0].text, "Tap here to claim your daily reward(Free Coins)!.");
    EXPECT_FALSE(s[0].repeatSeconds);
    EXPECT_EQ(s[0].intentData, R"({"title": "Notification", "data": "0"})");
    EXPECT_EQ(s[1].fireTime, local(2026, 3, 3, 9));
    EXPECT_EQ(s[1].title, "Struck?");
    EXPECT_EQ(s[1].text, "Tap here to collect your 30 free coins.");
    EXPECT_EQ(s[1].repeatSeconds, 86400.0);
    EXPECT_EQ(s[2].fireTime, local(2026, 3, 1, 23));
    EXPECT_EQ(s[2].title, "Free Coins! ;) :)");
    EXPECT_EQ(s[2].text, "Tap here to collect 25 Coins.");
    EXPECT_EQ(s[2].repeatSeconds, 86400.0);
    EXPECT_EQ(s[2].intentData, R"({"title": "Notification", "data": "3"})");
    for (auto& n : s) {
        EXPECT_EQ(n.channelId, "ZOQ");
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
    }

    // A reference time already past: only the coin wallet. None at all: nothing.
    NotificationHandler::_today() = local(2026, 3, 1, 19);
    handler->onApplicationPause(true);
    ASSERT_EQ(schedule().size(), 1u);
    EXPECT_EQ(schedule()[0].title, "Free Coins! ;) :)");
    NotificationHandler::_today() = std::nullopt;
    handler->onApplicationPause(true);
    EXPECT_TRUE(schedule().empty());
    // The quit confirmation schedules without cancelling.
    NotificationHandler::_today() = local(2026, 3, 2, 0);
    NotificationHandler::scheduleNotifications();
    EXPECT_EQ(schedule().size(), 3u);
}

TEST_F(NotificationHandlerTest, OpeningFromOnePaysItsRewardOnceAndBadDataGrantsNothing) {
    fakes.notifications.setLaunchIntentData(R"({"title": "Notification", "data": "1"})");
    NotificationHandler::_today() = local(2026, 3, 2, 0);
    NotificationHandler::scheduleNotifications();
    step(0.1f);
    EXPECT_EQ(gsm().getCoins(), AppMacros::DEFAULT_GAME_COINS + 30);
    EXPECT_TRUE(schedule().empty()) << "the start cancels what was scheduled";
    EXPECT_FALSE(fakes.notifications.launchIntentData()) << "the opening is handled once";

    // The coin wallet: the count is set, not added, and the treasure box opens a second later.
    gsm().setFreeAdCount(7);
    handler->handleNotificationClick(R"({"title": "Notification", "data": "3"})");
    EXPECT_EQ(gsm().freeAdCount(), 25);
    step(0.9f);
    EXPECT_TRUE(handler->isInvoking("showCoinWalletWithDelay"));
    step(0.2f);
    EXPECT_FALSE(handler->isInvoking("showCoinWalletWithDelay"));
    handler->handleNotificationClick(R"({"data": 3})");
    EXPECT_EQ(gsm().freeAdCount(), 25);

    // The daily reward one grants nothing by itself.
    int64_t coins = gsm().getCoins();
    handler->handleNotificationClick(R"({"title": "Notification", "data": "0"})");
    EXPECT_EQ(gsm().getCoins(), coins);

    // Bad data: nothing granted, nothing logged, no crash.
    gsm().setFreeAdCount(2);
    listening.push_back(gameEvents().listen<OpenedFromNotification>([this](const OpenedFromNotification& e) {
        events.push_back("NOIF_" + std::to_string(e.notifType));
    }));
    events.clear();
    for (const std::string& bad : {std::string("not json"), std::string("[1]"), std::string(R"({"title": "x"})"),
                                  std::string(R"({"data": ""})"), std::string(R"({"data": "1x"})"), std::string(R"({"data": "99999999999999"})"),
                                  std::string(R"({"data": null})"), std::string(R"({"data": "1", "pad": ")") + std::string(100000, 'a') + "\"}"})
        handler->handleNotificationClick(bad);
    EXPECT_EQ(gsm().getCoins(), coins);
    EXPECT_EQ(gsm().freeAdCount(), 2);
    EXPECT_TRUE(events.empty());
    handler->handleNotificationClick(R"({"data": "1"})");
    EXPECT_EQ(events, std::vector<std::string>{"NOIF_1"});
}

TEST(DesktopNotificationsFile, TheScheduleIsWrittenWholeReadBackAndShownWhenDueInTheBackground) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("wl-notif-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    MainThreadQueue queue;
    std::vector<std::string> shown;
    {
        DesktopNotifications n(dir.string(), &queue);
        n.show = [&](const LocalNotification& x) { shown.push_back(x.title); return true; };
        LocalNotification once{"ZOQ", "Once", "t", R"({"data": "0"})", local(2026, 3, 2, 13), std::nullopt, "icon_0", "icon_1", true};
        LocalNotification daily{"ZOQ", "Daily", "t", R"({"data": "1"})", local(2026, 3, 3, 9), 86400.0, "icon_0", "icon_1", true};
        n.schedule(once);
        n.schedule(daily);
        n.deliverDue(local(2026, 3, 4, 10), false);
        EXPECT_TRUE(shown.empty()) << "nothing is shown while the game is in front";
        n.deliverDue(local(2026, 3, 4, 10), true);
        EXPECT_EQ(shown, (std::vector<std::string>{"Once", "Daily"}));
        ASSERT_EQ(n.scheduled().size(), 1u);
        EXPECT_EQ(n.scheduled()[0].fireTime, local(2026, 3, 5, 9)) << "a repeat keeps its rhythm";
    }
    DesktopNotifications again(dir.string(), &queue);
    ASSERT_EQ(again.scheduled().size(), 1u);
    EXPECT_EQ(again.scheduled()[0].title, "Daily");
    EXPECT_EQ(again.scheduled()[0].repeatSeconds, 86400.0);
    again.cancelAllScheduled();
    std::string text, why;
    ASSERT_TRUE(readRegularFile((dir / "notifications.json").string(), 1 << 20, text, why)) << why;
    EXPECT_EQ(text, "{\n  \"notifications\": []\n}\n");
    fs::remove_all(dir);
}

} // namespace
