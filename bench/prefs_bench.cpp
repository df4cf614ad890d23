// The preference store's cost of one write followed by a flush (a commit that reaches the disk),
// on a store file in a folder on this machine's disk (the build folder, not a RAM-backed /tmp).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include <sqlite3.h>

#include "engine/Log.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"

namespace {

std::string benchDir() {
    const char* env = std::getenv("WL_BENCH_DIR");
    const std::filesystem::path base = env && *env ? env : std::filesystem::current_path();
    return (base / ("wl-prefs-bench-" + std::to_string(::getpid()))).string();
}

void BM_PrefsSetTextAndFlush(benchmark::State& state) {
    const std::string dir = benchDir();
    std::filesystem::remove_all(dir);
    {
        wl::SqlitePreferenceStore store(dir);
        // A store of a realistic size: a few hundred keys of progress.
        for (int i = 0; i < 300; ++i) store.setText("key" + std::to_string(i), "MTAw");
        store.flush();
        int n = 0;
        for (auto _ : state) {
            store.setText("value", "MTA" + std::to_string(n++ % 10));
            if (!store.flush()) state.SkipWithError("flush failed");
        }
        if (store.inMemory()) state.SkipWithError("store fell back to memory");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetTextAndFlush)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// How long a flush holds up the frame while another process holds the store's write lock: it
// gives up after a short wait and keeps the write for the next flush.
void BM_PrefsFlushWhileAnotherProcessHoldsTheLock(benchmark::State& state) {
    const std::string dir = benchDir();
    std::filesystem::remove_all(dir);
    {
        wl::SqlitePreferenceStore store(dir);
        store.setText("value", "MTAw");
        store.flush();
        sqlite3* other = nullptr;
        sqlite3_open(store.filePath().c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        int n = 0;
        for (auto _ : state) {
            store.setText("value", "MTA" + std::to_string(n++ % 10));
            if (store.flush()) state.SkipWithError("the flush went through a held lock");
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFlushWhileAnotherProcessHoldsTheLock)->Unit(benchmark::kMillisecond);

void BM_PrefsSetTextNoFlush(benchmark::State& state) {
    const std::string dir = benchDir();
    std::filesystem::remove_all(dir);
    {
        wl::SqlitePreferenceStore store(dir);
        int n = 0;
        for (auto _ : state) store.setText("value", "MTA" + std::to_string(n++ % 10));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSetTextNoFlush)->Unit(benchmark::kMicrosecond);

} // namespace
