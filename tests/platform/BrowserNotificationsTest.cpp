// The browser build's notifications: the schedule handed to the page as it changes, and a click
// on a shown one handed back to the game in the next frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlatformTestSupport.hpp"
#include "platform/web/BrowserNotifications.hpp"

using namespace wl;

TEST(BrowserNotifications, ThePageGetsTheWholeScheduleAtEveryChangeAndClicksComeBackInAFrame) {
    MainThreadQueue queue;
    std::vector<nlohmann::json> published;
    BrowserNotifications n([&](const std::string& json) { published.push_back(nlohmann::json::parse(json)); }, &queue);

    LocalNotification wallet;
    wallet.channelId = "ZOQ";
    wallet.title = "Free Coins! ;) :)";
    wallet.text = "Your wallet is full";
    wallet.intentData = R"({"title": "Notification", "data": "3"})";
    wallet.fireTime = *parseIso8601("2026-12-24T13:00:00+01:00");
    wallet.repeatSeconds = 24 * 3600.0;
    LocalNotification reward = wallet;
    reward.title = "Congratulations";
    reward.repeatSeconds.reset();
    EXPECT_TRUE(n.schedule(wallet)) << "the schedule is kept, shown or not";
    EXPECT_TRUE(n.schedule(reward));
    ASSERT_EQ(published.size(), 2u);
    const nlohmann::json& list = published.back();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["fireMs"], wallet.fireTime.utcMillis());
    EXPECT_EQ(list[0]["repeatMs"], 86400000);
    EXPECT_EQ(list[0]["intentData"], wallet.intentData);
    EXPECT_EQ(list[1]["repeatMs"], 0);
    EXPECT_EQ(n.scheduled().size(), 2u);

    n.cancelAll();
    EXPECT_TRUE(published.back().empty()) << "the page drops its timers";
    EXPECT_TRUE(n.scheduled().empty());

    std::vector<std::string> received;
    n.setReceivedHandler([&](const std::string& data) { received.push_back(data); });
    n.received(wallet.intentData);
    EXPECT_TRUE(received.empty()) << "a click from the page waits for the game's frame";
    queue.runPending();
    EXPECT_EQ(received, std::vector<std::string>{wallet.intentData});

    n.setLaunchIntentData("{}");
    EXPECT_EQ(n.launchIntentData(), std::optional<std::string>("{}"));
    EXPECT_EQ(n.launchIntentData(), std::nullopt) << "a launch is handled once";
}
