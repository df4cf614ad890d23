/*
 * Checks how TimeController obtains today's date from a world time service, and what it does when
 * that fails. A request goes out through the fake HTTP service and is answered when the fakes are
 * pumped; the result is stored and passed to the callback. Once a date is stored, later questions
 * are answered from it without a new request. With useLocalTime on, the device clock stands in for
 * a failed request; with it off, the callback gets no date. The analytics events tell the kinds of
 * failure apart.
 */
#include <gtest/gtest.h>

#include "features/TimeController.hpp"
#include "services/AnalyticsManager.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "support/Fakes.hpp"

using namespace wl;

namespace {

const std::string kUrl = "http://time.test/api/timezone/ETC/UTC";

// Both singletons are reset before and after each test, since a date kept from one test would
// answer the next without a request. Old events are drained so that the exact comparisons of event
// names hold.
class WorldTime : public wl::test::WithFakeServices {
protected:
    WorldTime() {
        TimeController::resetInstance();
        ZOQRemoteSettings::resetShared();
        AnalyticsManager::instance().takeEvents();
    }
    ~WorldTime() override {
        TimeController::resetInstance();
        ZOQRemoteSettings::resetShared();
    }
    // Looks the instance up on each call, so it stays right when a test resets the controller
    // halfway.
    TimeController& tc() { return TimeController::instace(); }
    // Asks once and delivers the answer; returns what the callback got (and how often).
    std::vector<std::optional<DateTime>> ask() {
        std::vector<std::optional<DateTime>> got;
        // The callback adds one entry per call, so a size of 1 proves it ran exactly once, and an
        // empty entry means it ran without a date. It captures got by reference, so the answer has
        // to be pumped before this function returns.
        tc().getServerTime([&](TimeController* sender, std::optional<DateTime> d) {
            EXPECT_EQ(sender, &tc());
            got.push_back(d);
        });
        fakes.pump();
        return got;
    }
    // Takes the events out as it reads them, so each call lists only what was recorded since the
    // previous one.
    std::vector<std::string> eventNames() {
        std::vector<std::string> n;
        for (auto& e : AnalyticsManager::instance().takeEvents()) n.push_back(e.name);
        return n;
    }
};

} // namespace

TEST_F(WorldTime, AsksOnceWithTheTimeOutAndKeepsTheAnswer) {
    fakes.http.script(kUrl, wl::test::ScriptedHttp::answer(200, R"({"abbreviation":"UTC","datetime":"2026-03-11T09:30:00.123456+00:00"})"));
    auto got = ask();
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    // The fraction is cut to milliseconds: .123456 in the answer equals .123 here. The instant is
    // kept but shown in the fake device's zone, 60 minutes ahead, so 09:30 UTC has hour 10.
    EXPECT_EQ(*got[0], *parseIso8601("2026-03-11T09:30:00.123+00:00"));
    EXPECT_EQ(got[0]->offsetMinutes(), 60);           // seen in the device's zone
    EXPECT_EQ(got[0]->hour(), 10);
    EXPECT_TRUE(tc().isDateLoaded());
    EXPECT_EQ(fakes.http.requests().at(0).timeoutSeconds, 15.0);
    EXPECT_EQ(eventNames(), std::vector<std::string>{"STE_Success"});

    // The callback still runs once, but from the kept date, so the request count stays at 1.
    auto again = ask();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0], got[0]);
    EXPECT_EQ(fakes.http.requestCount(kUrl), 1);
    EXPECT_EQ(tc().timeDiff(), 0);
}

TEST_F(WorldTime, FailedRequestWithoutTheDeviceClockReportsNoDate) {
    ZOQRemoteSettings::shared().useLocalTime = false;
    // With no scripted answer the request fails with status 0, hence STE_Err_0; the scripted 404
    // below puts its own status into the name. A failure stores nothing, so the second question
    // sends a second request.
    auto got = ask();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_FALSE(got[0]);
    EXPECT_FALSE(tc().isDateLoaded());
    EXPECT_EQ(eventNames(), std::vector<std::string>{"STE_Err_0"});
    fakes.http.script(kUrl, wl::test::ScriptedHttp::answer(404, "not found"));
    EXPECT_FALSE(ask().at(0));
    EXPECT_EQ(fakes.http.requestCount(kUrl), 2);        // not loaded: asked again
    EXPECT_EQ(eventNames(), std::vector<std::string>{"STE_Err_404"});
}

TEST_F(WorldTime, FailedRequestWithTheDeviceClockUsesIt) {
    auto got = ask();
    ASSERT_TRUE(got.at(0));
    EXPECT_EQ(*got[0], fakes.clock.nowLocal());
    EXPECT_TRUE(tc().isDateLoaded());
    EXPECT_EQ(eventNames(), std::vector<std::string>{"STE_Err_0"});
    // The kept date does not move with the clock, so asking again gives the old value. currTime()
    // does move: after 3600 seconds it equals the clock's new time.
    fakes.clock.advanceSeconds(3600);
    EXPECT_EQ(ask().at(0), got[0]);                      // answered from the kept value
    EXPECT_EQ(fakes.http.requestCount(kUrl), 1);
    EXPECT_EQ(tc().currTime(), fakes.clock.nowLocal());
}

// The status is 200 in all cases, so the body alone decides. Objects without a usable datetime
// text and bodies that are not JSON record an event, while a JSON array or a text that is no valid
// date records none. The callback gets the device time either way.
TEST_F(WorldTime, UnusableAnswersUseTheDeviceTime) {
    struct Case { const char* body; std::vector<std::string> events; };
    for (const auto& c : {Case{R"({"datetime":""})", {"STE_Err_SER_DT_NULL"}}, Case{R"({"utc":"x"})", {"STE_Err_SER_DT_NULL"}},
                          Case{R"({"datetime":5})", {"STE_Err_SER_DT_NULL"}}, Case{"<html>busy</html>", {"STE_Err_SER_DT_NULL"}},
                          Case{"", {"STE_Err_SER_DT_NULL"}}, Case{R"(["2026-03-11T09:30:00Z"])", {}},
                          Case{R"({"datetime":"yesterday"})", {}}, Case{R"({"datetime":"2026-13-45T99:00:00Z"})", {}}}) {
        // Without this reset the date stored by the previous case would answer, and the new body
        // would not be requested.
        TimeController::resetInstance();
        fakes.http.script(kUrl, wl::test::ScriptedHttp::answer(200, c.body));
        auto got = ask();
        ASSERT_EQ(got.size(), 1u) << c.body;
        ASSERT_TRUE(got[0]) << c.body;
        EXPECT_EQ(*got[0], fakes.clock.nowLocal()) << c.body;
        EXPECT_TRUE(tc().isDateLoaded()) << c.body;
        EXPECT_EQ(eventNames(), c.events) << c.body;
    }
}

TEST_F(WorldTime, AskingWithoutAHandlerStillStoresTheDate) {
    fakes.http.script(kUrl, wl::test::ScriptedHttp::answer(200, R"({"datetime":"2026-03-11T09:30:00+02:00"})"));
    // A null handler is allowed: the answer is still stored, and the request leaves the in-flight
    // count once delivered. 09:30 at +02:00 is the same instant as 07:30 UTC.
    tc().getServerTime(nullptr);
    EXPECT_EQ(tc().requestsInFlight(), 1u);
    fakes.pump();
    EXPECT_EQ(tc().requestsInFlight(), 0u);
    ASSERT_TRUE(tc().today());
    EXPECT_EQ(*tc().today(), *parseIso8601("2026-03-11T07:30:00Z"));
}

TEST_F(WorldTime, AnswerForAnAskerThatWentAwayIsDropped) {
    fakes.http.script(kUrl, wl::test::ScriptedHttp::answer(200, R"({"datetime":"2026-03-11T09:30:00Z"})"));
    int calls = 0;
    {
        // The token dies at the end of this block, before the answer is pumped, so the weak
        // pointer has expired by then. The whole answer is dropped: the callback does not run and
        // no date is stored. The counter lives outside the block because the callback refers to
        // it.
        auto life = std::make_shared<bool>(true);
        tc().getServerTime([&](TimeController*, std::optional<DateTime>) { ++calls; }, std::weak_ptr<bool>(life));
    }
    fakes.pump();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(tc().isDateLoaded());
}

TEST_F(WorldTime, BaseUrlComesFromTheSettings) {
    fakes.settings.worldTimeUrl = "http://127.0.0.1:8123/";
    // Installed again after the change so that requestUrl() sees the new base. The base ends in a
    // slash, and the joined address must not contain two.
    fakes.install();
    EXPECT_EQ(TimeController::requestUrl(), "http://127.0.0.1:8123/api/timezone/ETC/UTC");
}
