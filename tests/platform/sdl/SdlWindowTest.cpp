// The window front end's input, fed with SDL events as the desktop would send them (on SDL's
// dummy video driver, so no display is needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <string>
#include <vector>

#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

namespace wl {
namespace {

class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        setLogEcho(false);
        engine().reset();
        ASSERT_TRUE(front.init(FrontEndOptions{}));   // 450 x 800 points
        Node* button = engine().overlay().root()->createChild("button");
        button->setPosition({360, 640});
        button->setSize({200, 100});
        button->makeButton().onTap = [this] { ++taps; };
        engine().onBackKey = [this] { ++backs; return true; };
        engine().onKeyChar = [this](char32_t c) { typed += char(c); };
        engine().onKey = [this](Engine::Key k) { keys.push_back(k); };
    }
    void TearDown() override {
        engine().reset();
        setLogEcho(true);
    }
    bool push(SDL_Event e) {
        SDL_PushEvent(&e);
        return front.pumpEvents();
    }
    void window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    void keyDown(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        push(e);
    }

    SdlFrontEnd front{false};
    int taps = 0, backs = 0;
    std::string typed;
    std::vector<Engine::Key> keys;
};

TEST_F(WindowInput, ClicksAndTouchesTapAtDesignCoordinates) {
    // The button sits in the middle of the canvas: the window's centre (the window may have
    // been made smaller to fit the screen; it keeps its shape).
    int w = 0, h = 0;
    SDL_GetWindowSize(front.window(), &w, &h);
    EXPECT_NEAR(float(w) / h, 9.0f / 16, 0.01f);
    int cx = w / 2, cy = h / 2;
    mouse(SDL_MOUSEBUTTONDOWN, cx, cy);
    mouse(SDL_MOUSEBUTTONUP, cx + 5, cy + 5);
    EXPECT_EQ(taps, 1);
    mouse(SDL_MOUSEBUTTONDOWN, 20, 20);   // off the button
    mouse(SDL_MOUSEBUTTONUP, cx, cy);
    EXPECT_EQ(taps, 1);
    mouse(SDL_MOUSEBUTTONDOWN, cx, h / 2 + h / 8);   // 160 design pixels below the centre: off
    mouse(SDL_MOUSEBUTTONUP, cx, h / 2 + h / 8);
    EXPECT_EQ(taps, 1);

    // A touch, followed by the mouse events SDL makes from it: one tap, not two.
    finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONDOWN, cx, cy, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERUP, 0.5f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, cx, cy, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(taps, 2);
    // A second finger while the first is down does not press anything.
    finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1);
    finger(SDL_FINGERDOWN, 0.5f, 0.5f, 2);
    finger(SDL_FINGERUP, 0.5f, 0.5f, 2);
    finger(SDL_FINGERUP, 0.1f, 0.1f, 1);
    EXPECT_EQ(taps, 2);
}

TEST_F(WindowInput, KeysReachTheGame) {
    keyDown(SDL_SCANCODE_ESCAPE);
    keyDown(SDL_SCANCODE_AC_BACK);
    EXPECT_EQ(backs, 2);
    keyDown(SDL_SCANCODE_BACKSPACE);
    keyDown(SDL_SCANCODE_RETURN);
    keyDown(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(keys, (std::vector<Engine::Key>{Engine::Key::Backspace, Engine::Key::Enter, Engine::Key::Enter}));
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "a1 B\xc3\xa9z", sizeof e.text.text);   // only the letters a-z count
    push(e);
    EXPECT_EQ(typed, "aBz");
}

TEST_F(WindowInput, FocusKeysMoveTheRingAndTheMouseDragsAndWheelsAList) {
    Node* root = engine().overlay().root();
    root->setFocusScope(FocusScope::Open);
    Node* below = root->createChild("below");
    below->setPosition({360, 900});
    below->setSize({200, 100});
    below->makeButton();
    keyDown(SDL_SCANCODE_TAB);
    ASSERT_NE(engine().focusedNode(), nullptr);
    EXPECT_EQ(engine().focusedNode()->name(), "button");
    keyDown(SDL_SCANCODE_DOWN);
    EXPECT_EQ(engine().focusedNode()->name(), "below");
    keyDown(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    EXPECT_EQ(engine().focusedNode()->name(), "button");
    keyDown(SDL_SCANCODE_RETURN);
    EXPECT_EQ(taps, 1) << "Enter pressed the button in the ring";
    EXPECT_TRUE(keys.empty());

    // A list in the lower half of the window: the wheel over it and a drag on it move it.
    below->destroy();
    Node* list = root->createChild("list");
    list->setPivot({0, 0});
    list->setPosition({0, 700});
    list->setSize({720, 500});
    list->createChild("rows")->setSize({720, 3000});
    auto* scroll = list->addBehaviour<ScrollView>();
    engine().frame(1.0f / 60);
    int w = 0, h = 0;
    SDL_GetWindowSize(front.window(), &w, &h);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    e.wheel.preciseY = -1;
    e.wheel.mouseX = w / 2;
    e.wheel.mouseY = h * 3 / 4;
    push(e);
    for (int i = 0; i < 60; ++i) engine().frame(1.0f / 60);
    EXPECT_FLOAT_EQ(scroll->offset(), ScrollView::kWheelStep);
    mouse(SDL_MOUSEBUTTONDOWN, w / 2, h * 3 / 4);
    e = SDL_Event{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = w / 2;
    e.motion.y = h * 3 / 4 - h / 10;   // 128 design pixels up
    push(e);
    EXPECT_TRUE(engine().dragging());
    mouse(SDL_MOUSEBUTTONUP, w / 2, h * 3 / 4 - h / 10);
    EXPECT_NEAR(scroll->offset(), ScrollView::kWheelStep + 128, 2);
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowInput, LosingFocusOrMinimisingPausesUntilBothAreBack) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(engine().paused());
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);   // still minimised
    EXPECT_TRUE(engine().paused());
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine().paused());
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(engine().paused());
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(engine().paused());
}

// The window's own path: the device opens after the first frame and the sounds are made over
// the next frames, so the game's first sound plays.
TEST_F(WindowInput, SoundsAreMadeOverTheFirstFramesAndPlay) {
    clearRecentLogLines();
    EXPECT_FALSE(front.sdlAudio().isOpen());
    front.render();
    int frames = 0;
    while (front.stepWork() && ++frames < 2000) {}
    ASSERT_TRUE(front.sdlAudio().isOpen());
    EXPECT_GT(frames, 1);   // spread over frames, not made in one
    EXPECT_FALSE(front.sdlAudio().preparing());
    EXPECT_GT(front.sdlAudio().soundCount(), 3u);
    front.audio().playSound("sound/LettersAppear_01");
    front.audio().playSound("sound/ButtonClick_01.mp3");
    for (auto& l : recentLogLines()) EXPECT_EQ(l.find("Unknown sound"), std::string::npos) << l;
}

// The loop of an idle game waits for events; a job posted from another thread ends the wait.
TEST_F(WindowInput, AWakeUpFromAnotherThreadEndsTheWait) {
    while (front.pumpEvents() && SDL_PollEvent(nullptr)) {}
    auto begin = std::chrono::steady_clock::now();
    std::thread poster([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        front.wakeUp();
    });
    front.waitForEvents(60.0);
    poster.join();
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(30));   // not the whole minute
    EXPECT_TRUE(front.pumpEvents());   // the wake-up is no input and is drained
    EXPECT_EQ(SDL_PollEvent(nullptr), 0);
}

TEST_F(WindowInput, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(front.pumpEvents());
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_FALSE(push(e));
}

} // namespace
} // namespace wl
