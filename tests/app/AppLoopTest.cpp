// The game in a window, driven frame by frame as the desktop loop (or a browser) drives it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"

namespace fs = std::filesystem;
using namespace wl;

TEST(AppLoop, AWindowRedrawsOnlyWhileSomethingChanges) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    setLogEcho(false);
    fs::path dir = fs::temp_directory_path() / ("wl-loop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Options options;
    options.dataDir = dir.string();
    options.seed = 7;
    {
        App app(options);
        ASSERT_TRUE(app.start());
        for (int i = 0; i < 10 && !app.playable(); ++i) app.frame(1.0 / 60);
        ASSERT_TRUE(app.playable());   // the board comes within a few frames of the start
        for (int i = 0; i < 5 * 60; ++i) app.frame(1.0 / 60);   // its letters arrive and settle
        uint64_t settled = app.framesShown();
        for (int i = 0; i < 60; ++i) app.frame(1.0 / 60);   // a second of a board nobody touches
        EXPECT_EQ(app.framesShown(), settled);
        // A tap starts a tile's flight: frames are drawn while it moves, then none again.
        engine().keyChar(U'a');
        engine().keyChar(U'e');
        for (int i = 0; i < 10; ++i) app.frame(1.0 / 60);
        EXPECT_GT(app.framesShown(), settled + 5);
        for (int i = 0; i < 2 * 60; ++i) app.frame(1.0 / 60);
        uint64_t after = app.framesShown();
        for (int i = 0; i < 30; ++i) app.frame(1.0 / 60);
        EXPECT_EQ(app.framesShown(), after);
        EXPECT_TRUE(app.running());
        EXPECT_EQ(app.stop(), 0);
    }
    setLogEcho(true);
    fs::remove_all(dir);
}

// As the browser drives it: a callback every display frame, which runs a frame only when one is due.
TEST(AppLoop, ACallbackEveryDisplayFrameRunsFramesOnlyWhenSomethingIsDue) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    setLogEcho(false);
    fs::path dir = fs::temp_directory_path() / ("wl-callbacks-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Options options;
    options.dataDir = dir.string();
    options.seed = 7;
    {
        App app(options);
        ASSERT_TRUE(app.start());
        double sinceLast = 0;
        // Display frames of 1/60 s for that many seconds; how many of them ran a frame.
        auto callbacks = [&](double seconds) {
            int ran = 0;
            for (int i = 0; i < int(seconds * 60); ++i) {
                sinceLast += 1.0 / 60;
                if (!app.frameDue(sinceLast)) continue;
                app.frame(sinceLast);
                sinceLast = 0;
                ++ran;
            }
            return ran;
        };
        callbacks(1);
        ASSERT_TRUE(app.playable());            // the board comes within the first second
        callbacks(5);                           // its letters arrive and settle
        const uint64_t drawn = app.framesShown();
        const int idle = callbacks(12);         // a board nobody touches: the hint button's timers only
        EXPECT_GT(idle, 0);
        EXPECT_LT(idle, 12 * 60 / 4);
        EXPECT_GE(uint64_t(idle), app.framesShown() - drawn);
        // A job posted from outside the frame (a fetch answer) is run by the very next callback.
        bool ran = false;
        engine().mainQueue().post([&] { ran = true; });
        EXPECT_TRUE(app.frameDue(sinceLast + 0.001));
        app.frame(sinceLast + 0.001);
        sinceLast = 0;
        EXPECT_TRUE(ran);
        EXPECT_EQ(app.stop(), 0);
    }
    setLogEcho(true);
    fs::remove_all(dir);
}
