#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>

#include <climits>
#include <functional>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/PlatformTestSupport.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"
#include "support/FileFaults.hpp"
#include "support/GameProcess.hpp"

using namespace wl;
using wl::test::GameRun;
namespace fs = std::filesystem;

namespace {

// The store's files (prefs.sqlite and its journals, or what is in their place) with a hash of
// their bytes; the picture cache beside them does not count.
std::map<std::string, size_t> storeFiles(const std::string& dir) {
    std::map<std::string, size_t> files;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.path().string().find("prefs.sqlite") == std::string::npos) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().string()] =
            e.is_regular_file() ? std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {})) : 0;
    }
    return files;
}

std::vector<nlohmann::json> lines(const std::string& out) {
    std::vector<nlohmann::json> js;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) js.push_back(nlohmann::json::parse(l, nullptr, false));
    return js;
}

GameRun play(const std::string& data, const std::string& script) {
    return wl::test::runGame({{"--headless", "--data-dir", data, "--seed", "7", "--clock", "2026-12-22T10:00:00+00:00",
                               "--world-time-url", "http://127.0.0.1:9", "--script", "-"},
                              script,
                              60});
}

} // namespace

TEST(SaveProblems, AStoreThatCannotBeUsedIsShownAndLeftAsItIs) {
    wl::test::TempDir dir;
    std::ofstream(dir.file("plain-file")) << "x";
    fs::create_directories(dir.file("folder-in-place/prefs.sqlite"));
    {
        SqlitePreferenceStore progress(dir.file("read-only"));
        progress.setInt("coins", 345);
        ASSERT_TRUE(progress.flush());
    }
    wl::test::ReadOnly readOnly(dir.file("read-only/prefs.sqlite"));
    struct Case {
        std::string data, says;
        bool possible;
    } cases[] = {
        {dir.file("folder-in-place"), "there is a folder where the save file should be", true},
        {dir.file("plain-file/wordlume"), "cannot be created (Not a directory)", true},
        {dir.file("read-only"), "the save file is read-only", readOnly.active()},
    };
    for (auto& c : cases) {
        if (!c.possible) continue;
        const auto before = storeFiles(c.data);
        GameRun r = play(c.data, "wait 3\ndump\ndialog 2\nwait 2\nstate\n");
        EXPECT_EQ(r.exitCode, 0) << c.data << "\n" << r.out.substr(0, 2000);
        auto js = lines(r.out);
        ASSERT_EQ(js.size(), 5u) << r.out.substr(0, 2000);
        ASSERT_EQ(js[1]["dialogs"].size(), 1u) << c.data;
        const auto& d = js[1]["dialogs"][0];
        EXPECT_EQ(d["title"], "Progress cannot be saved");
        const std::string message = d["message"];
        EXPECT_NE(message.find(c.data), std::string::npos) << message;  // where
        EXPECT_NE(message.find(c.says), std::string::npos) << message;   // what is wrong
        EXPECT_EQ(d["buttons"], (nlohmann::json{"Quit", "Play unsaved"}));
        EXPECT_EQ(js[4]["coins"], 100) << "plays a new game in memory";
        EXPECT_EQ(storeFiles(c.data), before) << c.data;
    }

    // Quit ends the game there, with nothing written.
    const auto before = storeFiles(dir.file("folder-in-place"));
    GameRun quit = play(dir.file("folder-in-place"), "wait 3\ndialog 1\nstate\n");
    EXPECT_EQ(quit.exitCode, 0);
    EXPECT_EQ(lines(quit.out).size(), 2u) << quit.out;  // the script stopped with the game
    EXPECT_EQ(storeFiles(dir.file("folder-in-place")), before);
}

namespace {

// Stops the running game's writes from reaching the file, and lets them through again.
struct Blocker {
    const char* what;
    std::function<void(pid_t game, const std::string& data)> block, unblock;
};

sqlite3* gHolder = nullptr;

void setFileSizeLimit(pid_t game, rlim_t limit) {
    rlimit lim{limit, RLIM_INFINITY};
    ASSERT_EQ(::prlimit(game, RLIMIT_FSIZE, &lim, nullptr), 0);
}

} // namespace

TEST(SaveProblems, AWriteThatFailsLaterIsShownAndSavedOnceWritingWorks) {
    const Blocker blockers[] = {
        {"another program holds the store's lock",
         [](pid_t, const std::string& data) {
             ASSERT_EQ(sqlite3_open((data + "/prefs.sqlite").c_str(), &gHolder), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(gHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [](pid_t, const std::string&) {
             sqlite3_exec(gHolder, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(gHolder);
         }},
        {"a full disk (no file may grow)",
         [](pid_t game, const std::string& data) {
             rlim_t largest = 0;
             for (auto& e : fs::directory_iterator(data))
                 if (e.is_regular_file()) largest = std::max<rlim_t>(largest, rlim_t(e.file_size()));
             setFileSizeLimit(game, largest);
         },
         [](pid_t game, const std::string&) { setFileSizeLimit(game, RLIM_INFINITY); }},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.what);
        wl::test::TempDir dir;
        const std::string data = dir.file("data");
        wl::test::RunningGame game({"--headless", "--data-dir", data, "--seed", "7", "--clock",
                                    "2026-12-22T10:00:00+00:00", "--world-time-url", "http://127.0.0.1:9", "--script",
                                    "-"},
                                   LONG_MAX);
        // "armchair" but its last letter, then the writes stop reaching the file.
        game.send("wait 3\nkey a\nkey r\nkey m\nkey c\nkey h\nkey a\nkey i\nwait 0.5\nstate\n");
        auto before = game.lines(10);
        ASSERT_EQ(before.size(), 10u);
        ASSERT_EQ(nlohmann::json::parse(before[9])["coins"], 100);
        b.block(game.pid(), data);

        game.send("key r\nwait 0.5\ndump\nstate\ndialog 2\n");
        auto during = game.lines(5);
        ASSERT_EQ(during.size(), 5u);
        const auto dialogs = nlohmann::json::parse(during[2])["dialogs"];
        ASSERT_EQ(dialogs.size(), 1u) << during[2].substr(0, 500);
        EXPECT_EQ(dialogs[0]["title"], "Progress is not being saved");
        const std::string message = dialogs[0]["message"];
        EXPECT_NE(message.find(data + "/prefs.sqlite"), std::string::npos) << message;
        EXPECT_EQ(dialogs[0]["buttons"], (nlohmann::json{"Quit", "Keep playing"}));
        EXPECT_EQ(nlohmann::json::parse(during[3])["coins"], 120);  // the game goes on with it

        // Writing works again: the next save takes everything kept in memory along.
        b.unblock(game.pid(), data);
        game.send("wait 1.5\npress QuestCompleteUI.claimButtonClicked\nwait 4\ndump\n");
        auto after = game.lines(4);
        ASSERT_EQ(after.size(), 4u);
        EXPECT_EQ(after[1], "{\"ok\":true}");
        EXPECT_EQ(nlohmann::json::parse(after[3])["dialogs"].size(), 0u) << "shown once, gone after";
        wl::test::GameRun end = game.finish();
        EXPECT_EQ(end.exitCode, 0);

        wl::test::GameRun check = wl::test::runGame(
            {{"--headless", "--data-dir", data, "--seed", "7", "--clock", "2026-12-22T10:00:00+00:00",
              "--world-time-url", "http://127.0.0.1:9", "--script", "-"},
             "wait 3\nexpect state /coins 120\nexpect state /levels/0 \"1-2\"\n",
             60});
        EXPECT_EQ(check.exitCode, 0) << check.out;
    }
}

TEST(SaveProblems, QuittingWhileWritesFailSaysSoInTheExitCode) {
    wl::test::TempDir dir;
    const std::string data = dir.file("data");
    wl::test::RunningGame game({"--headless", "--data-dir", data, "--seed", "7", "--clock", "2026-12-22T10:00:00+00:00",
                                "--world-time-url", "http://127.0.0.1:9", "--script", "-"});
    game.send("wait 3\nkey a\nkey r\nkey m\nkey c\nkey h\nkey a\nkey i\nwait 0.5\n");
    ASSERT_EQ(game.lines(9).size(), 9u);
    ASSERT_EQ(sqlite3_open((data + "/prefs.sqlite").c_str(), &gHolder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(gHolder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    game.send("key r\nwait 0.5\nexpect dump /dialogs/0/buttons/0 \"Quit\"\ndialog 1\n");
    wl::test::GameRun end = game.finish();
    sqlite3_exec(gHolder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(gHolder);
    EXPECT_EQ(end.exitCode, 1) << end.out;
    EXPECT_EQ(end.out, "{\"ok\":true}\n{\"ok\":true}\n{\"ok\":true}\n{\"ok\":true}\n");  // no command failed
}

