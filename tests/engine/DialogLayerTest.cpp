// The in-game dialog as a window of the game: it opens with the panels' clip on real time, its
// buttons take a tap wherever they are drawn while it opens, and it tells the game it opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"

namespace wl {
namespace {

struct DialogFixture : ::testing::Test {
    void SetUp() override { engine().reset(); }
    void TearDown() override {
        engine().reset();
        engine().timeScale = 1;
        DialogLayer::instance().onShown = nullptr;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(1.0f / 60);
    }
    static Node* find(const std::string& name) { return engine().overlay().root()->find(name); }
};

TEST_F(DialogFixture, ButtonsTakeATapWhereTheyAreDrawnAllThroughTheOpeningAlsoWhileTheGameIsStopped) {
    engine().timeScale = 0;   // a dialog over a stopped game (a panel open, the app paused)
    auto& dialogs = DialogLayer::instance();
    int shown = 0;
    dialogs.onShown = [&] { ++shown; };
    // From the first frame of the clip to well after it, each button where it is drawn then.
    for (int framesIn : {0, 1, 4, 9, 15, 40}) {
        for (size_t which : {0u, 1u}) {
            std::vector<std::string> pressed;
            dialogs.show("Quit?", "Do you want to quit the game?",
                         {{"Yes", [&] { pressed.push_back("Yes"); }}, {"No", [&] { pressed.push_back("No"); }}});
            frames(framesIn);
            Node* b = find(which == 0 ? "dialogButton1" : "dialogButton2");
            ASSERT_NE(b, nullptr);
            Vec2 at = b->worldPosition();
            engine().pointerDown(at);
            frames(1);   // the clip goes on under the finger
            engine().pointerUp(b->worldPosition());
            EXPECT_EQ(pressed, (std::vector<std::string>{which == 0 ? "Yes" : "No"}))
                << framesIn << " frames into the opening, button " << which + 1;
            EXPECT_FALSE(dialogs.hasOpenDialog());
            frames(1);
        }
    }
    EXPECT_EQ(shown, 12);

    // Once opened, the window and its backdrop stand still at rest: full size, opaque.
    dialogs.show("Title", "Message", {{"OK", nullptr}});
    Node* box = find("dialogBox");
    frames(1);
    EXPECT_LT(box->scale().x, 1.0f) << "the window grows as it opens";
    EXPECT_LT(box->worldAlpha(), 1.0f) << "and fades in";
    frames(int(DialogLayer::kOpenSeconds * 60) + 2);
    EXPECT_FLOAT_EQ(box->scale().x, 1.0f);
    EXPECT_FLOAT_EQ(box->worldAlpha(), 1.0f);
    EXPECT_FALSE(engine().overlay().animating()) << "an open dialog asks for no more frames";
    EXPECT_TRUE(dialogs.press(0));
}

TEST_F(DialogFixture, AWindowWithoutFontsStillFitsItsTextsByTheEstimate) {
    // No front end: the window is sized from an estimate of the texts, which still grows with
    // them and breaks between words.
    auto& dialogs = DialogLayer::instance();
    TextStyle s{FontFace::Text, 30};
    Vec2 one = dialogs.measure("word word", s, 0);
    EXPECT_GT(one.x, 0);
    EXPECT_FLOAT_EQ(dialogs.measure("word word", s, one.x / 2).y, 2 * one.y) << "two lines when half as wide";
    EXPECT_FLOAT_EQ(dialogs.measure("word\nword", s, 0).y, 2 * one.y);

    dialogs.show("", "Short.", {{"OK", nullptr}});
    float shortH = find("dialogBox")->size().y;
    dialogs.closeAll();
    std::string longText;
    for (int i = 0; i < 60; ++i) longText += "a long line of words ";
    dialogs.show("", longText, {{"OK", nullptr}});
    EXPECT_GT(find("dialogBox")->size().y, shortH + 200);
    EXPECT_LE(find("dialogBox")->size().y, DialogLayer::kMaxWindowHeight);
}

} // namespace
} // namespace wl
