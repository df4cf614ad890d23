// Bad input from the command line, scripts and outside files, run against the built game: each
// case ends with a clear error and a non-zero exit (or plays on where the input is optional),
// never hangs, and leaves the player's store as it was.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/PrefsImport.hpp"
#include "platform/PlatformTestSupport.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"
#include "support/GameProcess.hpp"

using namespace wl;
using wl::test::GameLaunch;
using wl::test::GameRun;
namespace fs = std::filesystem;

namespace {

class BadInput : public wl::test::PlatformTest {
protected:
    std::string data() const { return dir.file("data"); }

    std::vector<std::string> args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> a = {"--headless", "--data-dir", data(), "--seed", "7", "--clock",
                                      "2026-12-22T10:00:00+00:00", "--world-time-url", "http://127.0.0.1:9"};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    // The game with a script on standard input (or the script options in extra).
    GameRun play(const std::vector<std::string>& extra, const std::string& script, long fileSizeLimit = -1) {
        std::vector<std::string> a = args(extra);
        bool hasScript = false;
        for (auto& x : extra) hasScript = hasScript || x == "--script";
        if (!hasScript) a.insert(a.end(), {"--script", "-"});
        GameLaunch l{a, script, 60, fileSizeLimit};
        return wl::test::runGame(l);
    }
    void saveCoins(int32_t coins) {
        SqlitePreferenceStore store(data());
        store.setInt("coins", coins);
        ASSERT_TRUE(store.flush());
    }
    std::vector<std::string> storedKeys() {
        SqlitePreferenceStore store(data());
        return store.keys();
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
    }
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST_F(BadInput, ScriptsThatAreNoFilesAreRefused) {
    fs::create_directories(dir.file("folder"));
    struct Case {
        std::vector<std::string> extra;
        std::string input, says;
    } cases[] = {
        {{"--script", dir.file("folder")}, "", "is a folder, not a file"},
        {{"--script", "/dev/zero"}, "", "is a device, not a file"},
        {{"--script", dir.file("missing.wls")}, "", "No such file"},
        {{}, "wait 0.1\n" + std::string(100000, '\0'), "line 2 of the script is longer than 65536 bytes"},
    };
    for (auto& c : cases) {
        GameRun r = play(c.extra, c.input);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, 2) << c.says;
        EXPECT_TRUE(has(r.err + r.out, c.says)) << c.says << "\n" << r.out.substr(0, 500);
    }
}

TEST_F(BadInput, ScreenshotsThatCannotBeWrittenFailAndLeaveNoFile) {
    fs::create_directories(dir.file("shots"));
    ASSERT_EQ(::mkfifo(dir.file("shots/fifo").c_str(), 0600), 0);
    GameRun r = play({}, "wait 1\nscreenshot /dev/full\nscreenshot " + dir.file("shots/fifo") + "\nscreenshot " +
                             dir.file("shots") + "\nscreenshot " + dir.file("shots/good.png") + "\n");
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "{\"ok\":true}\n{\"error\":\"could not write /dev/full\"}\n{\"error\":\"could not write " +
                         dir.file("shots/fifo") + "\"}\n{\"error\":\"could not write " + dir.file("shots") +
                         "\"}\n{\"ok\":true}\n");
    EXPECT_TRUE(has(r.err, "cannot write /dev/full: it is a device, not a file"));
    EXPECT_GT(fs::file_size(dir.file("shots/good.png")), 1000u);

    // A full disk (a file size limit below the picture's size stands in for it).
    GameRun full = play({}, "wait 1\nscreenshot " + dir.file("shots/full.png") + "\n", 20000);
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_TRUE(has(full.out, "{\"error\":\"could not write " + dir.file("shots/full.png") + "\"}"));
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir.file("shots"))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"fifo", "good.png"}));  // no partial file, no temp file
}

TEST_F(BadInput, TheClockStaysWithinTheYearsItCanShow) {
    GameRun r = play({}, "clock +100000000000d\nclock +100000000000d\nclock -800000d\nclock 0000-06-01T00:00:00Z\n"
                         "clock +1d\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "{\"error\":\"the clock stays between the years 1 and 9999\"}\n"
                     "{\"error\":\"the clock stays between the years 1 and 9999\"}\n"
                     "{\"error\":\"the clock stays between the years 1 and 9999\"}\n"
                     "{\"error\":\"not an ISO 8601 time from the years 1 to 9999: 0000-06-01T00:00:00Z\"}\n"
                     "{\"ok\":true}\n");
    GameRun option = play({"--clock", "0000-01-01T00:00:00Z"}, "");
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_TRUE(has(option.err, "--clock: not an ISO 8601 time from the years 1 to 9999"));
}

TEST_F(BadInput, RemoteSettingsThatAreNoFileNeverHoldUpTheBoard) {
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);  // nobody writes: reading would block
    fs::create_directories(dir.file("folder"));
    for (const std::string& source : {std::string("/dev/zero"), dir.file("fifo"), dir.file("folder")}) {
        GameRun r = play({"--remote-config", source}, "wait 3\nexpect dump /screen \"GameScene\"\n");
        EXPECT_FALSE(r.timedOut) << source;
        EXPECT_EQ(r.exitCode, 0) << source << "\n" << r.out;
        EXPECT_TRUE(has(r.err, source + " is a")) << source;
    }
}

TEST_F(BadInput, WhatIsLoggedFromOutsideIsBounded) {
    write("remote.json", "{\"tId\":\"" + std::string(10 << 20, 't') + "\"}");
    GameRun r = play({"--remote-config", dir.file("remote.json")}, "wait 3\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(has(r.err, "theme is ttt"));
    EXPECT_LT(r.err.size(), 200000u);  // the whole run's log, against a 10 MB value
}

TEST_F(BadInput, ImportingIsAllOrNothingAndEveryFaultIsAMessage) {
    saveCoins(345);
    fs::create_directories(dir.file("folder"));
    write("one-bad.json", R"({"coins":{"int":999},"hints":{"int":"many"},"name":{"text":"Ann"}})");
    write("not-json.json", R"({"coins":{"int":999},)");
    write("array.json", "[1,2]");
    struct Case {
        std::string file;
        std::vector<std::string> says;
    } cases[] = {
        {dir.file("folder"), {"is a folder, not a file"}},
        {"/dev/zero", {"is a device, not a file"}},
        {dir.file("missing.json"), {"No such file"}},
        {dir.file("not-json.json"), {"is not JSON", "line 1"}},
        {dir.file("array.json"), {"is not a JSON object of entries"}},
        {dir.file("one-bad.json"), {"entry \"hints\": \"int\" is not a whole number", "nothing was imported"}},
    };
    for (auto& c : cases) {
        GameRun r = play({"--import-prefs", c.file}, "");
        EXPECT_EQ(r.signal, 0) << c.file;  // never an abort
        EXPECT_EQ(r.exitCode, 2) << c.file;
        EXPECT_TRUE(has(r.err, "wordlume: --import-prefs: ")) << r.err;
        for (auto& part : c.says) EXPECT_TRUE(has(r.err, part)) << part << "\n" << r.err;
        EXPECT_EQ(storedKeys(), (std::vector<std::string>{"coins"})) << c.file;
    }
    SqlitePreferenceStore store(data());
    EXPECT_EQ(store.getInt("coins"), 345);

    // Into a store that cannot be used, nothing can be imported: said, not hidden.
    write("good.json", R"({"coins":{"int":999}})");
    fs::create_directories(dir.file("blocked/prefs.sqlite"));
    std::vector<std::string> a = args({"--import-prefs", dir.file("good.json"), "--script", "-"});
    a[2] = dir.file("blocked");
    GameRun blocked = wl::test::runGame({a, "", 60});
    EXPECT_EQ(blocked.exitCode, 2);
    EXPECT_TRUE(has(blocked.err, "cannot save into " + dir.file("blocked/prefs.sqlite") +
                                     " because there is a folder where the save file should be"))
        << blocked.err;
}

TEST(PrefsImport, ChecksEveryEntryBeforeAnyIsKept) {
    wl::test::TempDir dir;
    struct Case {
        std::string json, says;
    } cases[] = {
        {R"({"a":5})", "entry \"a\" is not an object"},
        {R"({"a":{"int":2147483648}})", "entry \"a\": \"int\" does not fit 32 bits"},
        {R"({"a":{"int":-2147483649}})", "does not fit 32 bits"},
        {R"({"a":{"int":1.5}})", "\"int\" is not a whole number"},
        {R"({"a":{"text":null,"decoded":null}})", "entry \"a\": \"text\" is not a string"},
        {R"({"a":{"int":1,"text":"x"}})", "has both \"int\" and \"text\""},
        {R"({"a":{"decoded":"x"}})", "has neither \"int\" nor \"text\""},
    };
    for (auto& c : cases) {
        std::ofstream(dir.file("b.json"), std::ios::trunc) << c.json;
        std::vector<ImportedPref> out;
        auto faults = readPrefsBackup(dir.file("b.json"), out);
        ASSERT_EQ(faults.size(), 1u) << c.json;
        EXPECT_NE(faults[0].find(c.says), std::string::npos) << faults[0];
        EXPECT_TRUE(out.empty());
    }
    // Many bad entries: the first few are named, then how many more.
    std::string many = "{";
    for (int i = 0; i < 25; ++i) many += (i ? "," : "") + std::string("\"k") + std::to_string(i) + "\":7";
    std::ofstream(dir.file("b.json"), std::ios::trunc) << many + "}";
    std::vector<ImportedPref> out;
    auto faults = readPrefsBackup(dir.file("b.json"), out);
    ASSERT_EQ(faults.size(), kMaxListedFaults + 1);
    EXPECT_EQ(faults.back(), "and 15 more bad entries");

    // A good backup: every entry, in one commit.
    std::ofstream(dir.file("b.json"), std::ios::trunc)
        << R"({"coins":{"int":-2147483648},"name":{"text":"Zo\u00eb","decoded":"x"},"empty":{"text":""}})";
    SqlitePreferenceStore store(dir.file("data"));
    EXPECT_TRUE(importPrefs(dir.file("b.json"), store).empty());
    EXPECT_EQ(store.getInt("coins"), INT32_MIN);
    EXPECT_EQ(store.getText("name"), "Zo\xc3\xab");
    EXPECT_EQ(store.kindOf("empty"), PreferenceStore::Kind::Text);
}

TEST(PrefsImport, AnImportWhoseCommitFailsNeverLandsLater) {
    wl::test::TempDir dir;
    SqlitePreferenceStore store(dir.file("data"));
    store.setInt("coins", 345);
    ASSERT_TRUE(store.flush());
    std::ofstream(dir.file("b.json")) << R"({"coins":{"int":999},"name":{"text":"Ann"}})";

    sqlite3* other = nullptr;  // another program holds the file's write lock
    ASSERT_EQ(sqlite3_open(dir.file("data/prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto faults = importPrefs(dir.file("b.json"), store);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("nothing was imported"), std::string::npos);

    // The next commit, once the file is free, saves nothing of the import.
    store.setInt("other", 1);
    ASSERT_TRUE(store.flush());
    SqlitePreferenceStore again(dir.file("data"));
    EXPECT_EQ(again.getInt("coins"), 345);
    EXPECT_FALSE(again.exists("name"));
}

