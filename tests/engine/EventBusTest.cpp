// Typed notifications: every listener hears every event of its type, in the order sent, and a
// listener that stops (or whose owner is gone) hears nothing more.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EventBus.hpp"

using namespace wl;

namespace {
struct Solved { int level; };
struct Reported { std::string what; };
} // namespace

TEST(EventBus, EventsReachEveryListenerOfTheirTypeInTheOrderSent) {
    EventBus bus;
    std::vector<std::string> heard;
    auto a = bus.listen<Solved>([&](const Solved& e) { heard.push_back("a" + std::to_string(e.level)); });
    auto b = bus.listen<Solved>([&](const Solved& e) { heard.push_back("b" + std::to_string(e.level)); });
    auto r = bus.listen<Reported>([&](const Reported& e) { heard.push_back(e.what); });
    bus.send(Solved{1});
    bus.send(Reported{"x"});
    bus.send(Solved{2});
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "x", "a2", "b2"}));
    EXPECT_EQ(bus.listenerCount<Solved>(), 2);
}

TEST(EventBus, AnEventSentByAListenerFollowsTheOneBeingDelivered) {
    // The level's own event reaches everyone before the report a listener sends in answer, and
    // the report has reached everyone once the outer send returns.
    EventBus bus;
    std::vector<std::string> heard;
    auto reporter = bus.listen<Solved>([&](const Solved& e) {
        heard.push_back("reporter hears level " + std::to_string(e.level));
        bus.send(Reported{"achievement " + std::to_string(e.level)});
        heard.push_back("reporter sent");
    });
    auto log = bus.listen<Solved>([&](const Solved& e) { heard.push_back("log hears level " + std::to_string(e.level)); });
    auto logReports = bus.listen<Reported>([&](const Reported& e) { heard.push_back("log hears " + e.what); });
    bus.send(Solved{5});
    EXPECT_EQ(heard, (std::vector<std::string>{"reporter hears level 5", "reporter sent", "log hears level 5",
                                               "log hears achievement 5"}));
}

TEST(EventBus, ListeningEndsWithItsHandleAlsoDuringDelivery) {
    EventBus bus;
    std::vector<std::string> heard;
    EventBus::Listening second;
    auto first = bus.listen<Solved>([&](const Solved&) {
        heard.push_back("first");
        second.stop();   // the second stops before it would hear this event
    });
    second = bus.listen<Solved>([&](const Solved&) { heard.push_back("second"); });
    {
        auto scoped = bus.listen<Solved>([&](const Solved&) { heard.push_back("scoped"); });
    }
    bus.send(Solved{1});
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    EXPECT_FALSE(second.listening());
    EXPECT_EQ(bus.listenerCount<Solved>(), 1);

    // A listener added during delivery hears the next event, not the current one.
    EventBus bus2;
    std::vector<EventBus::Listening> late;
    int lateHeard = 0;
    auto adder = bus2.listen<Solved>([&](const Solved&) {
        late.push_back(bus2.listen<Solved>([&](const Solved&) { ++lateHeard; }));
    });
    bus2.send(Solved{1});
    EXPECT_EQ(lateHeard, 0);
    bus2.send(Solved{2});
    EXPECT_EQ(lateHeard, 1);
}

TEST(EventBus, AHandleMayOutliveItsBusAndAMovedHandleKeepsListening) {
    EventBus::Listening kept;
    int heard = 0;
    {
        auto bus = std::make_unique<EventBus>();
        EventBus::Listening original = bus->listen<Solved>([&](const Solved&) { ++heard; });
        kept = std::move(original);
        bus->send(Solved{1});
        EXPECT_EQ(heard, 1);
    }
    kept.stop();   // the bus is gone: nothing to do, nothing to crash
    EXPECT_FALSE(kept.listening());
}

TEST(EventBus, AFailingListenerDropsTheRestOfItsSendButNotTheBus) {
    EventBus bus;
    std::vector<int> heard;
    auto thrower = bus.listen<Solved>([&](const Solved& e) {
        if (e.level == 1) {
            bus.send(Solved{99});   // queued behind the failing event: dropped with it
            throw std::runtime_error("listener failed");
        }
    });
    auto log = bus.listen<Solved>([&](const Solved& e) { heard.push_back(e.level); });
    EXPECT_THROW(bus.send(Solved{1}), std::runtime_error);
    bus.send(Solved{2});
    EXPECT_EQ(heard, std::vector<int>{2});
}
