// Start-up cost of the progress and data layer: parsing a catalogue of 600 levels and loading a
// returning player's progress; and one full save of the progress (one flush per key). Both on the
// SQLite preference store in a folder on this machine's disk (WL_BENCH_DIR, default the current
// folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQStoreManager.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"

namespace {

std::string benchDir(const char* what) {
    const char* env = std::getenv("WL_BENCH_DIR");
    const std::filesystem::path base = env && *env ? env : std::filesystem::current_path();
    return (base / (std::string("wl-core-bench-") + what + "-" + std::to_string(::getpid()))).string();
}

// mains main levels of `per` entries each, starting at main level `from`; two pictures and
// captions on every entry, as the biggest entries of the real texts have.
std::string levelText(int from, int mains, int per) {
    nlohmann::json doc = nlohmann::json::object();
    for (int m = from; m < from + mains; ++m) {
        nlohmann::json arr = nlohmann::json::array();
        for (int s = 1; s <= per; ++s) {
            std::string id = std::to_string(m) + "-" + std::to_string(s);
            arr.push_back({{"l", id}, {"w", "butter-fly" + std::to_string(s)}, {"i", {"butter", "fly"}},
                           {"n", {"butter", "fly"}}});
        }
        doc[std::to_string(m)] = arr;
    }
    return doc.dump();
}

// 310 + 100 general, 110 kids, 50 logo, 50 daily: 620 entries.
wl::storeData::Texts catalogue600() {
    return {levelText(1, 31, 10), levelText(31, 10, 10), levelText(1, 11, 10), levelText(1, 5, 10),
            levelText(1, 5, 10), "{}"};
}

struct StoreOnDisk {
    explicit StoreOnDisk(const char* what) : dir(benchDir(what)) {
        std::filesystem::remove_all(dir);
        store = std::make_unique<wl::SqlitePreferenceStore>(dir);
        wl::Services s;
        s.prefs = store.get();
        wl::setServices(s);
        wl::setLogEcho(false);
    }
    ~StoreOnDisk() {
        wl::GameStateManager::resetInstance();
        wl::setServices(wl::Services{});
        store.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<wl::SqlitePreferenceStore> store;
};

void BM_ParseCatalogueAndLoadProgress(benchmark::State& state) {
    StoreOnDisk disk("load");
    wl::storeData::replaceTexts(catalogue600());
    // A returning player: progress in every category, a half-played level.
    auto& first = wl::GameStateManager::Instance();
    first.loadGame();
    first.addCoins(1234);
    first.updateCategory(1);
    first.cache.letterTapped("A", 3);
    first.updateCategory(0);
    for (auto _ : state) {
        wl::ZOQStoreManager::instance().clear();
        wl::GameStateManager::resetInstance();
        wl::ZOQStoreManager::instance().loadMetaData();
        wl::GameStateManager::Instance().loadGame();
        benchmark::DoNotOptimize(wl::GameStateManager::Instance().getCurrentLevelWord());
    }
    if (disk.store->inMemory()) state.SkipWithError("store fell back to memory");
    wl::storeData::replaceTexts(std::nullopt);
    wl::ZOQStoreManager::instance().clear();
}
BENCHMARK(BM_ParseCatalogueAndLoadProgress)->Unit(benchmark::kMillisecond);

// A full save is one commit; the coins change each time, so there is always something to write.
void BM_SaveGame(benchmark::State& state) {
    StoreOnDisk disk("save");
    auto& g = wl::GameStateManager::Instance();
    g.loadGame();
    for (auto _ : state) {
        wl::PlayerAction action;
        g.addCoins(1);
        g.saveGame();
    }
    if (disk.store->inMemory()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// What a solved level saves, as the board does it: the reward, the streak, the next level id
// and the cleared level cache, in one commit.
void BM_SolvedLevelSaved(benchmark::State& state) {
    StoreOnDisk disk("solved");
    auto& g = wl::GameStateManager::Instance();
    g.loadGame();
    for (auto _ : state) {
        g.cache.letterTapped("a", 0);
        wl::PlayerAction action;
        g.addCoins(2);
        g.setSolveCount(g.solveCount() + 1);
        g.levelUp();
    }
    if (disk.store->inMemory()) state.SkipWithError("store fell back to memory");
}
BENCHMARK(BM_SolvedLevelSaved)->Unit(benchmark::kMillisecond);

} // namespace
