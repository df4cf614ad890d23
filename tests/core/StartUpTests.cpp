/*
 * Opens the loading screen against fake services and checks when it moves on to the game. Opening
 * MainMenu loads the stored state, asks for the world time and normally fetches the remote
 * settings; the tests choose how each request ends. A remote answer is queued on the engine's main
 * queue, so it has no effect until the next frame runs, which is why frames follow the answers.
 * Fakes that change a request made during opening have to be set up before open(). The second
 * fixture leaves the screen out and hands answers straight to RemoteParamManager.
 */
#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "features/MainMenu.hpp"
#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "features/TimeController.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/RemoteParamManager.hpp"

using namespace wl;

namespace {

const std::string kTimeUrl = "http://time.test/api/timezone/ETC/UTC";

class StartUp : public wl::test::CoreTest {
protected:
    // Engine, TimeController and analytics are singletons that outlive a test, so leftovers are
    // cleared first. Pointing mainQueue at the engine's own queue ties posted work to frame():
    // without a frame, the remote report does not run.
    StartUp() {
        engine().reset();
        TimeController::resetInstance();
        AnalyticsManager::instance().takeEvents();
        Services s = services();
        s.mainQueue = &engine().mainQueue();   // as the app has it
        setServices(s);
    }
    // Runs before the base fixture is torn down. The zero-length frame after the reset gives the
    // engine one more pass without advancing time.
    ~StartUp() override {
        engine().reset();
        engine().frame(0);
        TimeController::resetInstance();
    }
    // A failed ASSERT returns only from this helper, not from the calling test. The single short
    // frame lets the screen run its start-up steps, well before the first 0.5 s retry.
    void open() {
        ASSERT_TRUE(engine().loadScreen("MainMenu"));
        engine().frame(0.016f);
        ASSERT_NE(MainMenu::shared, nullptr);
    }
    // Feeds time in slices of 0.1 s rather than as one big frame, so repeated timers get their
    // separate turns. Rounding in t may add one last slice.
    void step(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) engine().frame(0.1f);
    }
    void respondRemote(RemoteConfigResponse::Origin origin, std::string json = {}) {
        fakes.remoteConfig.respond(origin, std::move(json));
    }
    // GameScene was asked for: either it is open, or the loading screen asked for it.
    bool gameSceneOpened() {
        // Both states count because a requested screen may not be the current one yet.
        // MainMenu::shared is tested for null, since the loading screen may already have gone.
        if (engine().screenName() == "GameScene") return true;
        return MainMenu::shared && MainMenu::shared->gameSceneRequested();
    }
};

} // namespace

TEST_F(StartUp, FreshInstallLoadsEverythingAndWaitsForTheRemoteAnswer) {
    open();
    EXPECT_TRUE(gsm().isFirstRun);
    EXPECT_EQ(stored("fRun"), "233");
    EXPECT_EQ(gsm().getCoins(), 100);
    EXPECT_EQ(gsm().getCurrentLevelWord(), "arm-chair");
    EXPECT_EQ(fakes.http.requestCount(kTimeUrl), 1);
    EXPECT_EQ(fakes.remoteConfig.fetchCalls, 1);
    // Local loading is finished here while the remote part is not. These two flags are separate,
    // and the game scene needs the remote one as well.
    EXPECT_TRUE(MainMenu::shared->isSettingsLoad);
    EXPECT_FALSE(MainMenu::shared->isRemoteSettingsLoaded);

    step(3.0f);                                   // retries every 0.5 s, never leaves alone
    EXPECT_FALSE(gameSceneOpened());
    EXPECT_TRUE(MainMenu::shared->isInvoking("loadGameScene"));

    ZOQRemoteSettings::shared().adLevel = 0;
    respondRemote(RemoteConfigResponse::Remote, R"({"adLevel":1,"adLevelCount":3,"useLocalTime":true})");
    // Only 0.016 s pass, far less than the 0.5 s between retries, so a scene opened now was opened
    // by the report itself.
    engine().frame(0.016f);                       // the report runs on the main thread
    EXPECT_TRUE(gameSceneOpened());               // at the moment of the answer, not at the next retry
    EXPECT_EQ(ZOQRemoteSettings::shared().adLevelCount, 3);
    EXPECT_FALSE(gsm().shouldShowAdAfterEveryLevel());   // no level completed yet

    // One more frame lets the requested screen change take effect; the check before it also
    // accepted a mere request.
    engine().frame(0.016f);
    EXPECT_NE(engine().screenName(), "MainMenu");
}

TEST_F(StartUp, SecondStartIsNotTheFirstRun) {
    open();
    respondRemote(RemoteConfigResponse::Default);
    step(1.0f);
    gsm().addCoins(11);
    // The engine and the game state are dropped, so the second open has to get its values from
    // what was stored: 100 starting coins plus the 11 added give 111. The first-run flag must also
    // survive this way.
    engine().reset();
    GameStateManager::resetInstance();
    ZOQStoreManager::instance().clear();
    open();
    EXPECT_FALSE(gsm().isFirstRun);
    EXPECT_EQ(gsm().getCoins(), 111);
}

TEST_F(StartUp, AnAnswerRightAfterTheStepsIsNotLost) {
    open();
    // The report is only queued at this point, so the next check sees no change. The following
    // frame delivers it and opens the game without waiting for a retry.
    respondRemote(RemoteConfigResponse::Cached);  // before the first retry is due
    EXPECT_FALSE(gameSceneOpened());              // not within the start-up steps
    engine().frame(0.016f);
    EXPECT_TRUE(gameSceneOpened());
    EXPECT_EQ(ZOQRemoteSettings::shared().adLevelCount, 2);   // cached values change nothing
}

TEST_F(StartUp, FailedRemoteInitialisationGoesOnWithDefaults) {
    // Set before open(), because initialisation happens while the screen starts. On failure no
    // fetch is made, yet the remote step counts as finished, so one more frame opens the game with
    // the built-in settings.
    fakes.remoteConfig.initializeOk = false;
    open();
    EXPECT_EQ(fakes.remoteConfig.fetchCalls, 0);
    engine().frame(0.016f);
    EXPECT_TRUE(gameSceneOpened());
    EXPECT_TRUE(ZOQRemoteSettings::shared().useLocalTime);
}

TEST_F(StartUp, FailedSignInGoesOnWithDefaults) {
    fakes.remoteConfig.signInOk = false;
    open();
    // Sign-in is tried once and not repeated. No answer is sent in this test, so the failure alone
    // has to release the loading screen.
    EXPECT_EQ(fakes.remoteConfig.signInCalls, 1);
    engine().frame(0.016f);
    EXPECT_TRUE(gameSceneOpened());
}

TEST_F(StartUp, WorldTimeAnswerIsKeptForTheNotifications) {
    // Scripted before open() because the request goes out during start-up. The answer stays
    // undelivered until deliverAll(), which lets the test see the reference date first empty and
    // then set.
    fakes.http.script(kTimeUrl, wl::test::ScriptedHttp::answer(200, R"({"datetime":"2026-03-11T09:30:00+00:00"})"));
    open();
    EXPECT_FALSE(TimeController::instace().todayForNotifications);
    fakes.http.deliverAll();
    ASSERT_TRUE(TimeController::instace().todayForNotifications);
    EXPECT_EQ(*TimeController::instace().todayForNotifications, *parseIso8601("2026-03-11T09:30:00Z"));
}

TEST_F(StartUp, FailedWorldTimeLeavesNoReferenceWhenTheClockMayNotStandIn) {
    ZOQRemoteSettings::shared().useLocalTime = false;
    open();
    // A date is planted first, so that finding none afterwards proves the failed request cleared
    // it, not that it was never set. No answer was scripted for the address, which makes the
    // request fail.
    TimeController::instace().todayForNotifications = fakes.clock.nowLocal();
    fakes.http.deliverAll();
    EXPECT_FALSE(TimeController::instace().todayForNotifications);
    respondRemote(RemoteConfigResponse::Default);
    engine().frame(0.016f);
    EXPECT_TRUE(gameSceneOpened());               // the world time holds nothing up
}

TEST_F(StartUp, LoadingPicturesFollowTheTheme) {
    open();
    MainMenu* m = MainMenu::shared;
    ASSERT_TRUE(m->bg);
    ASSERT_TRUE(m->logo);
    EXPECT_EQ(m->bg->sprite()->picture, "loading");
    EXPECT_EQ(m->logo->sprite()->picture, "text");
    // "custom" is a marker that no theme supplies. If updateBG put the default picture back for an
    // unknown theme, the marker would be lost and the check on the logo would fail.
    m->logo->setSprite("custom");
    m->updateBG("nosuchtheme");                   // no pictures of its own: both stay
    EXPECT_EQ(m->bg->sprite()->picture, "loading");
    EXPECT_EQ(m->logo->sprite()->picture, "custom");
    m->updateBG("sunset");                        // each picture changes only if the theme has it
    auto& res = Resources::instance();
    // The expected name depends on which pictures the resources hold, so the test passes with or
    // without sunset art. Background and logo are judged separately: one may change while the
    // other stays.
    EXPECT_EQ(m->bg->sprite()->picture, res.hasPicture("sunset-loading") ? "sunset-loading" : "loading");
    EXPECT_EQ(m->logo->sprite()->picture, res.hasPicture("sunset-text") ? "sunset-text" : "custom");
    m->updateBG("");
    EXPECT_EQ(m->bg->sprite()->picture, "loading");
    EXPECT_EQ(m->logo->sprite()->picture, "text");
}

TEST_F(StartUp, CategoryButtonsChooseTheCategory) {
    open();
    gsm().cache.letterTapped("A", 0);             // an unfinished general level
    // Stored before the button is pressed, because choosing the category restores the letters from
    // its own key. The key ends in the category id, here 1 for kids.
    ZOQUtill::saveEncryptedList("othrlisttt1", {"c0", "a2"});
    engine().callOperation("MainMenu.kidsPlayButtonClicked");
    EXPECT_EQ(gsm().userCategory(), UserInfo::KID_CAT);
    EXPECT_EQ(stored("catZOQ"), "1");
    // The cache is the kids one: its letters are restored, and new ones are kept under its keys.
    EXPECT_EQ(gsm().cache.categoryId(), UserInfo::KID_CAT);
    EXPECT_EQ(gsm().cache.otherLetters(), (std::vector<std::string>{"c0", "a2"}));
    gsm().cache.letterTapped("t", 1);
    // Each entry is the letter followed by its index, so ("A", 0) became "A0". The general list is
    // unchanged, while the kids list grew from two entries to three.
    EXPECT_EQ(stored("othrlisttt0"), "A0");
    EXPECT_EQ(stored("othrlisttt1"), "c0,a2,t1");
    EXPECT_FALSE(gameSceneOpened());              // still waiting for the remote answer
    respondRemote(RemoteConfigResponse::Default);
    engine().frame(0.016f);
    EXPECT_TRUE(gameSceneOpened());
}

// ---- applying the remote answer ------------------------------------------------------------

namespace {

// One answer and the settings expected after it.
struct RemoteCase {
    const char* json;
    std::string themeId;
    int adLevel, adLevelCount;
    bool useLocalTime;
};

} // namespace

// Works without the engine or a screen: the tests call ApplyRemoteSettings on managers of their
// own.
class RemoteSettings : public wl::test::CoreTest {};

// A missing key and a wrong type differ. Without adLevelCount the result is 1, and a sent 0 also
// becomes 1, but null leaves the built-in 2; -1 passes through. In the same way a missing
// useLocalTime gives false, while "yes" leaves true. 3.0 is accepted as the whole number 3, and
// 99999999999 does not fit an int, so adLevel stays 0.
TEST_F(RemoteSettings, FreshAnswersAreApplied) {
    for (const auto& c : {
             RemoteCase{R"({"tId":"sunset","adLevel":20,"useLocalTime":true,"adLevelCount":4})", "sunset", 20, 4, true},
             RemoteCase{R"({})", "", 0, 1, false},                         // missing keys
             RemoteCase{R"({"adLevelCount":0})", "", 0, 1, false},
             RemoteCase{R"({"adLevelCount":-1})", "", 0, -1, false},
             RemoteCase{R"({"tId":"","adLevel":3.0})", "", 3, 1, false},
             // wrong types leave the built-in values
             RemoteCase{R"({"tId":7,"adLevel":"20","useLocalTime":"yes","adLevelCount":2.5})", "", 0, 2, true},
             RemoteCase{R"({"adLevel":99999999999,"adLevelCount":null})", "", 0, 2, false},
             RemoteCase{R"([1,2])", "", 0, 2, true},                       // not an object at all
             RemoteCase{"not json", "", 0, 2, true},
         }) {
        // Rows that change nothing would otherwise show the values of the row before. The manager
        // is new for each row too, since it applies only its first report.
        ZOQRemoteSettings::resetShared();
        RemoteParamManager m;
        m.ApplyRemoteSettings({RemoteConfigResponse::Remote, c.json});
        auto& s = ZOQRemoteSettings::shared();
        EXPECT_EQ(s.themeId, c.themeId) << c.json;
        EXPECT_EQ(s.adLevel, c.adLevel) << c.json;
        EXPECT_EQ(s.adLevelCount, c.adLevelCount) << c.json;
        EXPECT_EQ(s.useLocalTime, c.useLocalTime) << c.json;
        // Holds even for unreadable text, so a bad answer cannot keep the loading screen waiting.
        EXPECT_TRUE(m.isLoaded);
    }
}

TEST_F(RemoteSettings, OnlyTheFirstReportCountsAndCachedOrDefaultChangeNothing) {
    ZOQRemoteSettings::shared().themeId = "device";
    RemoteParamManager m;
    m.ApplyRemoteSettings({RemoteConfigResponse::Cached, R"({"adLevel":9})"});
    EXPECT_EQ(ZOQRemoteSettings::shared().adLevel, 0);
    // The cached report before this one used up the manager's single turn, so neither the 9 nor
    // the "x" arrives, although a Remote answer would normally be applied.
    m.ApplyRemoteSettings({RemoteConfigResponse::Remote, R"({"adLevel":9,"tId":"x"})"});
    EXPECT_EQ(ZOQRemoteSettings::shared().adLevel, 0);
    EXPECT_EQ(ZOQRemoteSettings::shared().themeId, "device");

    RemoteParamManager n;
    n.ApplyRemoteSettings({RemoteConfigResponse::Remote, R"({"tId":""})"});
    EXPECT_EQ(ZOQRemoteSettings::shared().themeId, "device");  // an empty id keeps the device's
    RemoteParamManager d;
    d.ApplyRemoteSettings({RemoteConfigResponse::Default, ""});
    EXPECT_TRUE(d.isLoaded);
}
