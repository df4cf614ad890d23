#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "PlatformTestSupport.hpp"
#include "platform/desktop/Standins.hpp"
#include "platform/desktop/StdRandom.hpp"

using namespace wl;
using wl::test::PlatformTest;

TEST(PlatformRandom, SameSeedSameSequence) {
    StdRandom a(42), b(42), c(43);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 100; ++i) {
        sa.push_back(a.range(0, 1000));
        sb.push_back(b.range(0, 1000));
        sc.push_back(c.range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.seed(7);
    b.seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.range(-5, 5), b.range(-5, 5));
}

TEST(PlatformRandom, StaysInTheHalfOpenRangeAndReachesBothEnds) {
    StdRandom r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(r.range(5, 6), 5);
    EXPECT_EQ(r.range(5, 5), 5);   // empty: the minimum
    EXPECT_EQ(r.range(9, 2), 9);   // reversed: the minimum
    const int big = r.range(INT32_MIN, INT32_MAX);
    EXPECT_LT(big, INT32_MAX);
}

TEST(PlatformLog, KeepsTheLast500LinesWithTheirLevel) {
    setLogEcho(false);
    clearRecentLogLines();
    logWarning("first");
    logInfo("second");
    logError("third");
    logDebug("fourth");
    auto lines = recentLogLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[warn] first");
    EXPECT_EQ(lines[1], "[info] second");
    EXPECT_EQ(lines[2], "[error] third");
    EXPECT_EQ(lines[3], "[debug] fourth");
    for (int i = 0; i < 600; ++i) logInfo("n" + std::to_string(i));
    lines = recentLogLines();
    ASSERT_EQ(lines.size(), 500u);
    EXPECT_EQ(lines.front(), "[info] n100");
    EXPECT_EQ(lines.back(), "[info] n599");
    clearRecentLogLines();
    EXPECT_TRUE(recentLogLines().empty());
    setLogEcho(true);
}

TEST(PlatformLog, TextFromOutsideIsCutToABoundAndNeverInsideALetter) {
    EXPECT_EQ(clipForLog("short", 10), "short");
    EXPECT_EQ(clipForLog("\xc3\xa9\xc3\xa9\xc3\xa9", 3), "\xc3\xa9\u2026 (6 bytes in all)");  // "ééé"
    setLogEcho(false);
    clearRecentLogLines();
    logInfo("theme is " + std::string(10 << 20, 't'));
    ASSERT_EQ(recentLogLines().size(), 1u);
    EXPECT_LT(recentLogLines()[0].size(), kMaxLogLineBytes + 100);
    EXPECT_NE(recentLogLines()[0].find("10485769 bytes in all"), std::string::npos);
    clearRecentLogLines();
    setLogEcho(true);
}

TEST(PlatformLog, ManyThreadsAtOnce) {
    setLogEcho(false);
    clearRecentLogLines();
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) logInfo("t" + std::to_string(t));
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(recentLogLines().size(), 400u);
    setLogEcho(true);
}

class DesktopStandins : public PlatformTest {};

TEST_F(DesktopStandins, AdsAreHonestlyNotAvailable) {
    UnavailableAds ads;
    int calls = 0;
    bool initOk = true, loadOk = true;
    std::string error;
    ads.initialize([&](bool ok) { initOk = ok; ++calls; });
    ads.load(AdKind::Rewarded, "unit", [&](bool ok, const std::string& e) { loadOk = ok; error = e; ++calls; });
    EXPECT_EQ(calls, 0);  // later, on the main thread
    queue.runPending();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(initOk);
    EXPECT_FALSE(loadOk);
    EXPECT_EQ(error, "not available");
    EXPECT_TRUE(logContains("not available on this desktop build"));
    for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        EXPECT_FALSE(ads.isLoaded(k));
        EXPECT_FALSE(ads.canShow(k));
        EXPECT_FALSE(ads.show(k, {}));
    }
}

TEST_F(DesktopStandins, NotificationsScheduleNothing) {
    UnavailableNotifications n;
    LocalNotification note;
    note.title = "Come back";
    EXPECT_FALSE(n.schedule(note));
    EXPECT_TRUE(n.scheduled().empty());
    EXPECT_FALSE(n.launchIntentData().has_value());
    EXPECT_TRUE(logContains("Come back"));
}
