// The game in a window, driven frame by frame as the desktop loop (or a browser) drives it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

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
