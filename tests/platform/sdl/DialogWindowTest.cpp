// The in-game dialog's window measured with the game's own fonts: for the longest alerts the game
// shows, every text fits its place, the window fits the screen, and nothing overlaps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/SaveProblems.hpp"
#include "core/AppMacros.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/desktop/InGameDialogs.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

namespace wl {
namespace {

// An alert as the game shows it: one button per caption, in order.
void alert(const std::string& title, const std::string& message, std::vector<std::string> captions) {
    std::vector<DialogButton> buttons;
    for (auto& c : captions) buttons.push_back({c, nullptr});
    DialogLayer::instance().show(title, message, std::move(buttons));
}

struct DialogWindow : ::testing::Test {
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        setLogEcho(false);
        engine().reset();
        ASSERT_TRUE(front.init(FrontEndOptions{}));
    }
    void TearDown() override {
        engine().reset();
        setLogEcho(true);
    }
    static Node* find(const std::string& name) { return engine().overlay().root()->find(name); }
    // The node's box on the design canvas (the window at rest).
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box box(Node* n) {
        Vec2 c = n->worldPosition(), s = n->size();
        return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
    }
    static void expectInside(const Box& in, const Box& out, const std::string& what) {
        EXPECT_GE(in.x0, out.x0 - 0.5f) << what;
        EXPECT_GE(in.y0, out.y0 - 0.5f) << what;
        EXPECT_LE(in.x1, out.x1 + 0.5f) << what;
        EXPECT_LE(in.y1, out.y1 + 0.5f) << what;
    }
    // A text fits its node: as wide and as tall as the canvas draws it at the node's width.
    static void expectTextFits(Node* n, const std::string& what) {
        const TextElement* t = n->text();
        ASSERT_NE(t, nullptr) << what;
        Vec2 need = DialogLayer::instance().measure(t->text, t->style, t->style.wrap ? n->size().x : 0);
        EXPECT_LE(need.x, n->size().x + 0.5f) << what << ": " << t->text;
        EXPECT_LE(need.y, n->size().y + 0.5f) << what << ": " << t->text;
    }

    SdlFrontEnd front{true};
};

TEST_F(DialogWindow, TheLongestAlertsFitTheirWindowAndTheWindowFitsTheScreen) {
    InGameDialogs dialogs;
    SaveProblems saving(dialogs, [] {});
    const std::string deepFolder =
        "/home/a-player-with-a-long-name/.local/share/wordlume/saves/of/a/very/deep/folder/that/goes/on/and/on";
    struct Case {
        const char* what;
        std::function<void()> open;
        size_t buttons;
    } cases[] = {
        {"the quit question", [] { alert("", AppMacros::TXT_QUIT_APP(), {"Yes", "No"}); }, 2},
        {"a finished category, no buttons",
         [] { alert(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_LEVELS_COMPLETED_CAT_KID, {}); }, 0},
        {"the network error", [] { alert(AppMacros::TXT_NETWORK_ERR_TITLE, AppMacros::TXT_NETWORK_ERROR, {"OK"}); }, 1},
        {"skipping the tutorial", [] { alert("", AppMacros::SKIP_TUTORIAL_MSG, {"Skip", "No"}); }, 2},
        {"a store that cannot be used, in a deep folder",
         [&] { saving.unusableAtStart(deepFolder + "/prefs.sqlite", "attempt to write a readonly database"); }, 2},
        {"a save that fails, with the longest detail the game shows",
         [&] { saving.watchWrites("could not save to " + deepFolder + "/prefs.sqlite (commit): " + std::string(200, 'x')); }, 2},
        {"a title too long for one line, a very long message",
         [] {
             std::string words;
             for (int i = 0; i < 120; ++i) words += "many words ";
             alert("A title much too long to stand on one line of the band", words, {"A long first choice", "And a second one"});
         },
         2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        DialogLayer::instance().closeAll();
        engine().frame(1.0f / 60);
        c.open();
        ASSERT_TRUE(DialogLayer::instance().hasOpenDialog());
        // The window at rest (the opening clip over).
        for (int i = 0; i < 30; ++i) engine().frame(1.0f / 60);
        Node* window = find("dialogBox");
        ASSERT_NE(window, nullptr);
        Box w = box(window);
        expectInside(w, {0, 0, kDesignWidth, kDesignHeight}, "the window on the screen");
        EXPECT_LE(window->size().y, DialogLayer::kMaxWindowHeight);

        float below = w.y0;   // each piece starts below the one before
        if (Node* title = find("dialogTitle")) {
            expectTextFits(title, "title");
            Box t = box(title);
            expectInside(t, {w.x0, w.y0, w.x1, w.y0 + DialogLayer::kHeaderHeight}, "the title in the band");
            below = t.y1;
        }
        Node* message = find("dialogMessage");
        ASSERT_NE(message, nullptr);
        expectTextFits(message, "message");
        EXPECT_GE(message->text()->style.size, 20.0f) << "still readable";
        Box m = box(message);
        expectInside(m, w, "the message in the window");
        EXPECT_GE(m.y0, below);
        below = m.y1;

        std::vector<Box> buttons;
        for (size_t i = 1; i <= 2; ++i)
            if (Node* b = find("dialogButton" + std::to_string(i))) {
                expectTextFits(b, "caption " + std::to_string(i));
                buttons.push_back(box(b));
                expectInside(buttons.back(), w, "button " + std::to_string(i));
                EXPECT_GE(buttons.back().y0, below) << "button " << i << " below the message";
            }
        ASSERT_EQ(buttons.size(), c.buttons);
        if (buttons.size() == 2) {
            // First, then second, in reading order, apart.
            bool sideBySide = buttons[0].x1 <= buttons[1].x0;
            bool stacked = buttons[0].y1 <= buttons[1].y0;
            EXPECT_TRUE(sideBySide || stacked);
        }
    }
}

} // namespace
} // namespace wl
