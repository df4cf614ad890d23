// The browser's entry: the game's frames run from the browser's animation callback, once per
// display frame, and never wait, sleep or block; an idle game skips its frames until input, a
// posted job or its next timer (App::frameDue), so a page left open costs next to nothing.
#include <emscripten.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "app/Options.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Loop {
    std::unique_ptr<wl::App> app;
    SteadyClock::time_point lastFrame = SteadyClock::now();
    bool stopped = false;
};

Loop gLoop;

void oneFrame() {
    Loop& l = gLoop;
    if (l.stopped) return;
    if (!l.app->running()) {
        // The player quit (or the game could not go on): everything written is committed.
        l.stopped = true;
        const int code = l.app->stop();
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onGameStopped) Module.onGameStopped($0); }, code);
        return;
    }
    const auto now = SteadyClock::now();
    const double sinceLast = std::chrono::duration<double>(now - l.lastFrame).count();
    if (!l.app->frameDue(sinceLast)) return;
    l.lastFrame = now;
    l.app->frame(sinceLast);
}

} // namespace

int main(int argc, char** argv) {
    // The page may pass options as the program's arguments (Module.arguments), as on a command line.
    std::vector<std::string> args(argv + 1, argv + argc);
    wl::Options options = wl::parseOptions(args);
    if (!options.error.empty()) {
        std::cerr << "wordlume: " << options.error << "\n";
        return 2;
    }
    gLoop.app = std::make_unique<wl::App>(options);
    if (!gLoop.app->start()) {
        const int code = gLoop.app->exitCode();
        EM_ASM({ if (Module.onGameStopped) Module.onGameStopped($0); }, code);
        return code;
    }
    gLoop.lastFrame = SteadyClock::now();
    // 0: the browser's own pace (requestAnimationFrame); true: main() does not return, so the
    // game and everything it holds live on.
    emscripten_set_main_loop(oneFrame, 0, true);
    return 0;
}
