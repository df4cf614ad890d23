#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "app/DataFolder.hpp"
#include "platform/PlatformTestSupport.hpp"
#include "support/GameProcess.hpp"

using namespace wl;
using wl::test::GameLaunch;
using wl::test::RunningGame;
namespace fs = std::filesystem;

namespace {

std::map<std::string, size_t> snapshot(const std::string& dir) {
    std::map<std::string, size_t> files;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().string()] = e.is_regular_file() ? std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {})) : 0;
    }
    return files;
}

std::vector<std::string> gameArgs(const std::string& data) {
    return {"--headless", "--data-dir", data, "--seed", "7", "--clock", "2026-12-22T10:00:00+00:00",
            "--world-time-url", "http://127.0.0.1:9", "--script", "-"};
}

} // namespace

TEST(DataFolder, OneHolderAtATime) {
    wl::test::TempDir dir;
    const std::string path = dir.file("a/b/wordlume");
    {
        DataFolder first(path);
        ASSERT_EQ(first.claim(), DataFolder::Claim::Ours);  // made when missing
        EXPECT_TRUE(fs::is_directory(path));
        DataFolder second(path);
        EXPECT_EQ(second.claim(), DataFolder::Claim::InUse);
        EXPECT_NE(second.inUseMessage().find("already running with the data folder " + path), std::string::npos);
    }
    DataFolder later(path);  // the first let go
    EXPECT_EQ(later.claim(), DataFolder::Claim::Ours);

    std::ofstream(dir.file("plain-file")) << "x";
    DataFolder blocked(dir.file("plain-file/wordlume"));
    EXPECT_EQ(blocked.claim(), DataFolder::Claim::Unusable);
    EXPECT_NE(blocked.problem().find("cannot be created"), std::string::npos) << blocked.problem();
}

TEST(DataFolder, ASecondGameOnTheSameFolderRefusesAndTouchesNothing) {
    wl::test::TempDir dir;
    const std::string data = dir.file("data");
    RunningGame first(gameArgs(data));
    first.send("wait 3\nexpect dump /screen \"GameScene\"\n");
    ASSERT_TRUE(first.waitForOutput("{\"ok\":true}"));
    const auto before = snapshot(data);
    ASSERT_FALSE(before.empty());

    auto args = gameArgs(data);
    wl::test::GameRun second = wl::test::runGame({args, "prefs\n", 60});
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_NE(second.err.find("Wordlume is already running with the data folder " + data), std::string::npos)
        << second.err;
    EXPECT_EQ(second.out, "");  // it ran no command
    EXPECT_EQ(snapshot(data), before);

    // However the first one ends, even killed, the folder is free again.
    first.killNow();
    wl::test::GameRun third = wl::test::runGame({args, "wait 1\n", 60});
    EXPECT_EQ(third.exitCode, 0) << third.err.substr(0, 2000);
}
