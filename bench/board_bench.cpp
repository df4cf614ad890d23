// Setting up a level on the live game screen, and the frame that shows the new level, on the
// headless front end with the real preference store (every cache write reaches the disk).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Composition.hpp"
#include "board/GameScene.hpp"
#include "core/GameStateManager.hpp"
#include "core/ZOQStoreManager.hpp"
#include "platform/desktop/InGameDialogs.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"
#include "platform/desktop/StdRandom.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

namespace {

using namespace wl;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void BM_LevelChange(benchmark::State& state) {
    setLogEcho(false);
    const std::string dir = (std::filesystem::current_path() / ("wl-board-bench-" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    {
        SdlFrontEnd front(true);
        if (!front.init(FrontEndOptions{})) {
            state.SkipWithError("the headless front end did not start");
            return;
        }
        SqlitePreferenceStore prefs(dir);
        StdRandom random;
        random.seed(7);
        Services saved = services();
        Services s = saved;
        s.prefs = &prefs;
        s.random = &random;
        InGameDialogs dialogs;
        s.dialogs = &dialogs;
        s.audio = nullptr;
        setServices(s);
        engine().reset();
        prepareGame();
        ZOQStoreManager::instance().loadMetaData();
        GameStateManager::resetInstance();
        GameStateManager::Instance().loadGame();
        engine().loadScreen("GameScene");
        for (int i = 0; i < 90; ++i) {
            engine().frame(1 / 60.0f);
            front.render();
        }
        GameScene* board = GameScene::instance;
        std::vector<double> setups, frames;
        for (auto _ : state) {
            GameStateManager::Instance().levelUp();
            double t0 = nowMs();
            board->loadNextLevel();
            double t1 = nowMs();
            setups.push_back(t1 - t0);
            // The frames that follow the change: the pictures grow in, the tiles pop up.
            double longest = 0;
            for (int i = 0; i < 20; ++i) {
                double f0 = nowMs();
                engine().frame(1 / 60.0f);
                front.render();
                longest = std::max(longest, nowMs() - f0);
            }
            frames.push_back(longest);
        }
        auto pct = [](std::vector<double> v, double p) {
            std::sort(v.begin(), v.end());
            return v.empty() ? 0.0 : v[std::min(v.size() - 1, size_t(double(v.size()) * p))];
        };
        state.counters["setup_p50_ms"] = pct(setups, 0.5);
        state.counters["setup_max_ms"] = pct(setups, 1.0);
        state.counters["frame_after_p50_ms"] = pct(frames, 0.5);
        state.counters["frame_after_max_ms"] = pct(frames, 1.0);
        engine().reset();
        GameStateManager::resetInstance();
        setServices(saved);
    }
    std::filesystem::remove_all(dir);
    setLogEcho(true);
}
BENCHMARK(BM_LevelChange)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace
