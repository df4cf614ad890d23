// The browser's entry: the game's frames run from the browser's animation callback, once per
// display frame, and never wait, sleep or block; an idle game skips its frames until input, a
// posted job or its next timer (App::frameDue), so a page left open costs next to nothing.
//
// For the figures (bench/web-figures.mjs): the page's performance timeline gets the marks
// "wordlume-first-frame" and "wordlume-playable" (the board's first frame), and
// wl_web_frame_stats() answers what the frames and the skipped callbacks cost.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.hpp"
#include "app/Options.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

// What the callbacks cost, in milliseconds of the main thread.
struct FrameCosts {
    static constexpr size_t kKept = 20000;
    std::vector<float> frames;      // callbacks that ran a frame
    double skippedMs = 0;           // callbacks that found nothing to do
    uint64_t skipped = 0;
    void addFrame(double ms) {
        if (frames.size() < kKept) frames.push_back(float(ms));
    }
};

struct Loop {
    std::unique_ptr<wl::App> app;
    SteadyClock::time_point lastFrame = SteadyClock::now();
    bool stopped = false;
    bool firstFrameMarked = false, playableMarked = false;
    FrameCosts costs;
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
    const auto ms = [&] { return std::chrono::duration<double, std::milli>(SteadyClock::now() - now).count(); };
    if (!l.app->frameDue(sinceLast)) {
        l.costs.skippedMs += ms();
        ++l.costs.skipped;
        return;
    }
    l.lastFrame = now;
    l.app->frame(sinceLast);
    l.costs.addFrame(ms());
    if (!l.firstFrameMarked && l.app->framesShown() > 0) {
        l.firstFrameMarked = true;
        EM_ASM({ performance.mark('wordlume-first-frame'); });
    }
    if (!l.playableMarked && l.app->playable()) {
        l.playableMarked = true;
        EM_ASM({ performance.mark('wordlume-playable'); });
    }
}

} // namespace

extern "C" {

// {"frames", "p50Ms", "p95Ms", "p99Ms", "maxMs", "skipped", "skippedMeanMs"} since the last reset.
EMSCRIPTEN_KEEPALIVE const char* wl_web_frame_stats() {
    static std::string text;
    FrameCosts& c = gLoop.costs;
    std::vector<float> sorted = c.frames;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) { return sorted.empty() ? 0.0 : double(sorted[size_t(q * double(sorted.size() - 1))]); };
    text = nlohmann::json{{"frames", sorted.size()}, {"p50Ms", at(0.5)}, {"p95Ms", at(0.95)}, {"p99Ms", at(0.99)},
                          {"maxMs", at(1.0)}, {"skipped", c.skipped},
                          {"skippedMeanMs", c.skipped ? c.skippedMs / double(c.skipped) : 0.0}}
               .dump();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void wl_web_reset_frame_stats() { gLoop.costs = FrameCosts{}; }

} // extern "C"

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
