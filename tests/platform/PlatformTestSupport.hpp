#pragma once
// Shared by the platform tests: a fresh temporary folder, and a process-wide Services set whose
// main-thread queue the test owns and pumps.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/MainThreadQueue.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl::test {

// How many threads this process has now. A test forks only with one: the child gets a copy of
// the calling thread alone, and any lock another thread held at that moment stays held in it.
inline size_t threadCount() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("wl-platform-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = services();
        Services s;
        s.mainQueue = &queue;
        s.settings.dataDir = dir.str();
        setServices(s);
        setLogEcho(false);
        clearRecentLogLines();
    }
    void TearDown() override {
        setServices(saved_);
        setLogEcho(true);
    }

    // Runs the main-thread queue until pred() holds or the bound passes; true when it held.
    bool pumpUntil(const std::function<bool()>& pred, double maxSeconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > until) return false;
            queue.runPending();
            if (pred()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    void pumpFor(double seconds) {
        pumpUntil([] { return false; }, seconds);
    }
    bool logContains(const std::string& part) const {
        for (const auto& l : recentLogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    MainThreadQueue queue;  // declared before anything that may post to it

private:
    Services saved_;
};

} // namespace wl::test
