#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Automation.hpp"
#include "app/Options.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/ScrollView.hpp"
#include "engine/Engine.hpp"

using namespace wl;

TEST(Options, ReadTheContractAndRefuseWhatIsWrong) {
    Options o = parseOptions({"--data-dir", "/tmp/x", "--headless", "--script", "-", "--seed", "42", "--clock",
                              "2026-12-22T10:00:00+01:00", "--world-time-url", "http://127.0.0.1:1",
                              "--remote-config", "rc.json", "--import-prefs", "p.json"});
    EXPECT_TRUE(o.error.empty());
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.clock, "2026-12-22T10:00:00+01:00");
    EXPECT_EQ(o.worldTimeUrl, "http://127.0.0.1:1");
    EXPECT_EQ(o.remoteConfig, "rc.json");
    EXPECT_EQ(o.importPrefs, "p.json");
    Options w = parseOptions({"--window", "450x1000"});
    EXPECT_EQ(w.windowWidth, 450);
    EXPECT_EQ(w.windowHeight, 1000);
    struct Case { std::vector<std::string> args; const char* says; } bad[] = {
        {{"--frobnicate"}, "unknown option"},
        {{"--data-dir"}, "needs a value"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--window", "450"}, "--window"},
        {{"--window", "450x20"}, "--window"},
        {{"--window", "450x800x"}, "--window"},
    };
    for (auto& c : bad) EXPECT_NE(parseOptions(c.args).error.find(c.says), std::string::npos) << c.args[0];
}

namespace {

struct AutomationFixture : ::testing::Test {
    int frames = 0;
    std::string clockSetTo;
    double clockMoved = 0;
    Automation automation{[this] {
        AutomationHooks h;
        h.gameFrame = [this](float) { ++frames; };
        h.realTime = [](double) {};
        h.setClock = [this](const std::string& iso) { clockSetTo = iso; return iso.rfind("2026", 0) == 0; };
        h.moveClock = [this](double s) {
            if (std::abs(clockMoved + s) > 1e9) return false;
            clockMoved += s;
            return true;
        };
        h.screenshot = [](const std::string&) { return false; };
        h.state = [] { return nlohmann::json{{"coins", 100}, {"levels", {{"0", "1-1"}}}}; };
        return h;
    }()};
    void SetUp() override { engine().reset(); }
    void TearDown() override { engine().reset(); }
    nlohmann::json run(const std::string& line, bool* failed = nullptr) {
        bool f = false, q = false;
        nlohmann::json j = automation.execute(line, f, q);
        if (failed) *failed = f;
        return j;
    }
};

} // namespace

TEST_F(AutomationFixture, EveryMalformedCommandAnswersWithAnErrorLine) {
    const char* bad[] = {"frobnicate", "wait", "wait -1", "wait soon", "sleep x", "tap", "tap nobody",
                         "press nodot", "press Nobody.here", "key", "key sideways", "key shift+space", "clock", "clock +3w",
                         "clock 1999-01-01T00:00:00Z", "dialog 3", "dialog 1", "screenshot", "screenshot x.png",
                         "expect state", "expect state coins 100", "expect state /coins", "expect state /coins {",
                         "expect wait /x 1", "expect state /missing 1", "expect state /coins 101",
                         "drag", "drag nobody 0 10", "wheel", "wheel nobody 1"};
    for (const char* line : bad) {
        bool failed = false;
        nlohmann::json j = run(line, &failed);
        EXPECT_TRUE(failed) << line;
        EXPECT_TRUE(j.contains("error")) << line << " -> " << j.dump();
    }
}

TEST_F(AutomationFixture, WaitClockAndExpectDoWhatTheySay) {
    EXPECT_EQ(run("wait 0.5"), (nlohmann::json{{"ok", true}}));
    EXPECT_EQ(frames, 30);
    run("clock +2d");
    run("clock -30m");
    EXPECT_DOUBLE_EQ(clockMoved, 2 * 86400 - 1800);
    run("clock 2026-12-25T08:00:00Z");
    EXPECT_EQ(clockSetTo, "2026-12-25T08:00:00Z");
    bool failed = false;
    run("clock +100000000000d", &failed);  // the clock refuses: nothing moves
    EXPECT_TRUE(failed);
    EXPECT_DOUBLE_EQ(clockMoved, 2 * 86400 - 1800);
    failed = true;
    run("expect state /levels {\"0\":\"1-1\"}", &failed);
    EXPECT_FALSE(failed);
}

TEST_F(AutomationFixture, TapsOnlyWhatAPlayerCouldTap) {
    Node* panel = engine().overlay().root()->createChild("panel");
    Node* button = panel->createChild("button");
    int taps = 0;
    button->makeButton().onTap = [&] { ++taps; };
    panel->createChild("label");
    bool failed = false;
    run("tap button", &failed);
    EXPECT_FALSE(failed);
    run("tap panel/button", &failed);   // a path works too
    EXPECT_FALSE(failed);
    EXPECT_EQ(taps, 2);
    run("tap label", &failed);          // takes no taps
    EXPECT_TRUE(failed);
    panel->hide();
    nlohmann::json j = run("tap button", &failed);
    EXPECT_TRUE(failed);
    EXPECT_NE(j["error"].get<std::string>().find("not visible"), std::string::npos);
    EXPECT_EQ(taps, 2);
}

TEST_F(AutomationFixture, OneObjectIsDumpedByNameAndExpectTakesArguments) {
    Node* panel = engine().overlay().root()->createChild("panel");
    panel->createChild("label")->setText("hi");
    bool failed = true;
    run("expect dump panel/label /text \"hi\"", &failed);
    EXPECT_FALSE(failed);
    panel->hide();
    run("expect dump label /visible false", &failed);
    EXPECT_FALSE(failed);
    run("expect dump nobody /text \"hi\"", &failed);
    EXPECT_TRUE(failed);
}

TEST_F(AutomationFixture, TheBackKeyFailsWhenItReachesNothing) {
    bool failed = false;
    nlohmann::json j = run("key back", &failed);   // nobody takes it
    EXPECT_TRUE(failed);
    EXPECT_EQ(j["error"], "the back key reached nothing");
    bool handled = false;
    int backs = 0;
    engine().onBackKey = [&] { ++backs; return handled; };
    run("key back", &failed);
    EXPECT_TRUE(failed);
    handled = true;
    run("key back", &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(backs, 2);
    // An open dialog takes it before the game does.
    int declined = 0;
    DialogLayer::instance().show("", "Quit?", {{"Yes", [] {}}, {"No", [&] { ++declined; }}});
    run("key back", &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(backs, 2);
}

TEST_F(AutomationFixture, PauseAndResumeFailWhenTheyReachNothing) {
    bool failed = false;
    run("pause", &failed);   // no screen, no listener
    EXPECT_TRUE(failed);
    run("resume", &failed);
    EXPECT_TRUE(failed);
    std::vector<bool> heard;
    engine().addPauseListener([&](bool paused) { heard.push_back(paused); });
    nlohmann::json j = run("resume", &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(j["error"], "the game is not in the background");
    run("pause", &failed);
    EXPECT_FALSE(failed);
    j = run("pause", &failed);
    EXPECT_TRUE(failed);
    EXPECT_EQ(j["error"], "the game is already in the background");
    run("resume", &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AutomationFixture, DialogsArePressedAndDumped) {
    int pressed = 0;
    DialogLayer::instance().show("Title", "Quit?", {{"Yes", [&] { pressed = 1; }}, {"No", [&] { pressed = 2; }}});
    nlohmann::json d = run("dump");
    ASSERT_EQ(d["dialogs"].size(), 1u);
    EXPECT_EQ(d["dialogs"][0]["buttons"], (nlohmann::json{"Yes", "No"}));
    bool failed = true;
    run("dialog 2", &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(pressed, 2);
    EXPECT_TRUE(run("dump")["dialogs"].empty());
}

TEST_F(AutomationFixture, FocusKeysDragAndWheelReachWhatAPlayerReaches) {
    // A dialog's buttons by keyboard; dump tells where the ring is.
    int pressed = 0;
    DialogLayer::instance().show("", "Quit?", {{"Yes", [&] { pressed = 1; }}, {"No", [&] { pressed = 2; }}});
    EXPECT_TRUE(run("dump")["focus"].is_null()) << "no ring before a focus key";
    for (const char* line : {"key tab", "key right", "key left", "key shift+tab", "key down", "key up"}) {
        bool failed = true;
        run(line, &failed);
        EXPECT_FALSE(failed) << line;
    }
    EXPECT_EQ(run("dump")["focus"], "dialogButton2");   // shift+tab from the first wraps to the last
    run("key enter");
    EXPECT_EQ(pressed, 2);

    // A list of rows in a window: a drag and the wheel move it; a plain label takes neither.
    Node* window = engine().overlay().root()->createChild("list");
    window->setPivot({0, 0});
    window->setSize({400, 300});
    Node* rows = window->createChild("rows");
    rows->setPivot({0, 0});
    rows->setSize({400, 1200});
    auto* list = window->addBehaviour<ScrollView>();
    engine().frame(1.0f / 60.0f);
    bool failed = true;
    run("drag list 0 -150", &failed);
    EXPECT_FALSE(failed);
    EXPECT_GT(list->offset(), 100);
    run("wheel list 1", &failed);   // a notch away from the player: back up
    EXPECT_FALSE(failed);
    Node* label = engine().overlay().root()->createChild("label");
    label->setSize({50, 50});
    label->setPosition({600, 900});
    run("drag label 0 -150", &failed);
    EXPECT_TRUE(failed);
    run("wheel label 1", &failed);
    EXPECT_TRUE(failed);
}

TEST_F(AutomationFixture, AScriptSkipsCommentsGoesOnAfterErrorsAndStopsAtQuit) {
    std::istringstream in("# a comment\n\nwait 0.1\nnonsense\nquit\nwait 1\n");
    std::ostringstream out;
    EXPECT_EQ(automation.run(in, out), 1);
    EXPECT_EQ(out.str(), "{\"ok\":true}\n{\"error\":\"unknown command nonsense\"}\n{\"ok\":true}\n");
    EXPECT_EQ(frames, 6);
}

TEST_F(AutomationFixture, AScriptThatCannotBeReadStopsWithAnError) {
    struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"wait 0.1\n" + std::string(Automation::kMaxLineBytes + 1, '\0'), "line 2 of the script is longer than"},
        {"wait 0.1\n" + std::string(Automation::kMaxLineBytes + 1, 'w') + "\nwait 1\n", "line 2 of the script is longer"},
    };
    for (auto& c : cases) {
        frames = 0;
        std::istringstream in(c.text);
        std::ostringstream out;
        EXPECT_EQ(automation.run(in, out), 2);
        EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str().substr(0, 200);
        EXPECT_EQ(frames, 6);  // what came before ran; nothing after
    }
    // A stream whose reads fail (a folder opened as a file does that) is an error too.
    std::ifstream folder("/");
    std::ostringstream out;
    EXPECT_EQ(automation.run(folder, out), 2);
    EXPECT_NE(out.str().find("cannot be read"), std::string::npos) << out.str();
}
