#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlatformTestSupport.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"

using namespace wl;
using wl::test::TempDir;
namespace fs = std::filesystem;

namespace {

class SqlitePrefs : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        clearRecentLogLines();
    }
    void TearDown() override { setLogEcho(true); }

    std::vector<std::string> brokenFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir.str())) {
            const std::string name = e.path().filename().string();
            if (name.rfind("prefs.sqlite.broken-", 0) == 0) out.push_back(name);
        }
        return out;
    }
    bool logged(const std::string& part) const {
        for (const auto& l : recentLogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    TempDir dir;
};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Waits for a byte from the child on the pipe; false when the child ended first.
bool waitForSignal(int fd) {
    char c = 0;
    return ::read(fd, &c, 1) == 1;
}

} // namespace

TEST_F(SqlitePrefs, RoundTripOfTextsAndIntegers) {
    {
        SqlitePreferenceStore store(dir.str());
        EXPECT_FALSE(store.inMemory());
        EXPECT_EQ(store.filePath(), dir.file("prefs.sqlite"));
        store.setText("value", "MTAw");
        store.setInt("firstRun", 1);
        store.setInt("min", INT32_MIN);
        store.setInt("max", INT32_MAX);
        store.setText("empty", "");
        const std::string bytes("a\0b\xff\xfe\n'\";--", 12);
        store.setText("bytes", bytes);
        store.setText("ключ ✓", "значение");
        EXPECT_EQ(store.getText("value"), "MTAw");  // visible before a flush
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.getText("bytes"), bytes);
    }
    SqlitePreferenceStore store(dir.str());
    EXPECT_EQ(store.getText("value"), "MTAw");
    EXPECT_EQ(store.getInt("firstRun"), 1);
    EXPECT_EQ(store.getInt("min"), INT32_MIN);
    EXPECT_EQ(store.getInt("max"), INT32_MAX);
    EXPECT_TRUE(store.exists("empty"));
    EXPECT_EQ(store.kindOf("empty"), PreferenceStore::Kind::Text);
    EXPECT_EQ(store.getText("empty"), "");
    EXPECT_EQ(store.getText("bytes"), std::string("a\0b\xff\xfe\n'\";--", 12));
    EXPECT_EQ(store.getText("ключ ✓"), "значение");
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"bytes", "empty", "firstRun", "max", "min", "value", "ключ ✓"}));
}

TEST_F(SqlitePrefs, KindsMissingKeysAndDelete) {
    SqlitePreferenceStore store(dir.str());
    EXPECT_FALSE(store.exists("nope"));
    EXPECT_EQ(store.kindOf("nope"), PreferenceStore::Kind::None);
    EXPECT_EQ(store.getText("nope"), "");
    EXPECT_EQ(store.getInt("nope"), 0);

    store.setInt("k", 5);
    EXPECT_EQ(store.kindOf("k"), PreferenceStore::Kind::Int);
    EXPECT_EQ(store.getText("k"), "");  // an integer read as text
    store.setText("k", "7");              // a key changes kind when written again
    EXPECT_EQ(store.kindOf("k"), PreferenceStore::Kind::Text);
    EXPECT_EQ(store.getInt("k"), 0);    // a text read as an integer
    EXPECT_EQ(store.getText("k"), "7");

    store.remove("k");
    EXPECT_FALSE(store.exists("k"));
    store.remove("never-there");        // no error
    store.setText("a", "1");
    EXPECT_TRUE(store.flush());
    store.remove("a");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.flush());          // nothing to commit is still fine
    EXPECT_TRUE(store.keys().empty());
}

TEST_F(SqlitePrefs, UnflushedWritesAreCommittedAtNormalClose) {
    {
        SqlitePreferenceStore store(dir.str());
        store.setText("late", "x");
    }
    SqlitePreferenceStore store(dir.str());
    EXPECT_EQ(store.getText("late"), "x");
}

TEST_F(SqlitePrefs, WhatAFlushReturnedFromSurvivesSigkill) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(20);  // never outlives a failed parent for long
        SqlitePreferenceStore store(dir.str());
        for (int i = 0; i < 100; ++i) store.setText("k" + std::to_string(i), "v" + std::to_string(i));
        store.setInt("count", 100);
        const bool ok = store.flush();
        store.setText("unflushed", "maybe");  // written after the flush, never committed
        const char c = ok ? '1' : '0';
        if (::write(fds[1], &c, 1) != 1) ::_exit(3);
        for (;;) ::pause();  // killed here, without any clean-up
    }
    ::close(fds[1]);
    char c = 0;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
    ::close(fds[0]);
    EXPECT_EQ(c, '1');
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferenceStore store(dir.str());
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_EQ(store.getInt("count"), 100);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(store.getText("k" + std::to_string(i)), "v" + std::to_string(i));
    EXPECT_FALSE(store.exists("unflushed"));
}

TEST_F(SqlitePrefs, KilledInTheMiddleOfWritesReopensConsistent) {
    // The child writes batches of 50 keys, each batch followed by a flush, with the number of
    // flushed batches under "batches"; it is killed at some moment in the middle of it all.
    constexpr int kBatch = 50;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(20);  // never outlives a failed parent for long
        SqlitePreferenceStore store(dir.str());
        for (int b = 0;; ++b) {
            for (int i = 0; i < kBatch; ++i) {
                const int n = b * kBatch + i;
                store.setText("key" + std::to_string(n), std::string(200, char('a' + n % 26)));
            }
            store.setInt("batches", b + 1);
            store.flush();
            if (b == 3) {
                const char c = '1';
                if (::write(fds[1], &c, 1) != 1) ::_exit(3);
            }
        }
    }
    ::close(fds[1]);
    ASSERT_TRUE(waitForSignal(fds[0]));
    ::close(fds[0]);
    ::usleep(30 * 1000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    SqlitePreferenceStore store(dir.str());
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_FALSE(store.inMemory());
    const int batches = store.getInt("batches");
    EXPECT_GE(batches, 4);
    const auto keys = store.keys();
    EXPECT_EQ(int(keys.size()), batches * kBatch + 1);  // whole batches only, plus "batches"
    for (int n = 0; n < batches * kBatch; ++n)
        ASSERT_EQ(store.getText("key" + std::to_string(n)), std::string(200, char('a' + n % 26))) << n;
    // And it takes new writes.
    store.setText("after", "yes");
    EXPECT_TRUE(store.flush());
}

TEST_F(SqlitePrefs, GarbageFileIsMovedAsideAndAFreshStoreStarts) {
    writeBytes(dir.file("prefs.sqlite"), "this is not a database at all, just some words and more words......"
                                         "..............................................................");
    SqlitePreferenceStore store(dir.str());
    EXPECT_FALSE(store.inMemory());
    const auto broken = brokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(store.movedAsidePath(), dir.file(broken[0]));
    EXPECT_TRUE(logged("[warn] preference store"));
    EXPECT_TRUE(logged("moved it aside to"));
    EXPECT_TRUE(store.keys().empty());
    store.setInt("fresh", 1);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getInt("fresh"), 1);
}

TEST_F(SqlitePrefs, TruncatedDatabaseIsMovedAside) {
    {
        SqlitePreferenceStore store(dir.str());
        for (int i = 0; i < 2000; ++i) store.setText("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store.flush());
    }
    const std::string path = dir.file("prefs.sqlite");
    ASSERT_FALSE(fs::exists(path + "-wal"));  // checkpointed at close
    const auto size = fs::file_size(path);
    ASSERT_GT(size, 16384u);
    fs::resize_file(path, size / 3);

    SqlitePreferenceStore store(dir.str());
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(brokenFiles().size(), 1u);
    EXPECT_TRUE(logged("[warn]"));
    EXPECT_TRUE(store.keys().empty());
    store.setText("fresh", "1");
    EXPECT_TRUE(store.flush());
}

TEST_F(SqlitePrefs, CorruptHeaderIsMovedAside) {
    {
        SqlitePreferenceStore store(dir.str());
        store.setText("a", "b");
    }
    const std::string path = dir.file("prefs.sqlite");
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(0);
    f.write("SQLite format 2\0", 16);  // a wrong magic text
    f.close();
    SqlitePreferenceStore store(dir.str());
    EXPECT_EQ(brokenFiles().size(), 1u);
    EXPECT_FALSE(store.exists("a"));
    store.setText("a", "c");
    EXPECT_TRUE(store.flush());
}

TEST_F(SqlitePrefs, ATableOfAnotherLayoutIsMovedAside) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs(something_else TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    SqlitePreferenceStore store(dir.str());
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(brokenFiles().size(), 1u);
    store.setInt("x", 3);
    EXPECT_EQ(store.getInt("x"), 3);
}

TEST_F(SqlitePrefs, AStoreThatCannotBeOpenedLivesInMemory) {
    // The data folder is a plain file: nothing can be created beneath it.
    const std::string notADir = dir.file("plainfile");
    writeBytes(notADir, "x");
    SqlitePreferenceStore store(notADir);
    EXPECT_TRUE(store.inMemory());
    EXPECT_TRUE(logged("[error] preference store"));
    store.setText("k", "v");
    store.setInt("i", 9);
    EXPECT_EQ(store.getText("k"), "v");
    EXPECT_EQ(store.getInt("i"), 9);
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"i", "k"}));
    EXPECT_FALSE(store.flush());  // nothing reaches a disk
    EXPECT_EQ(store.getText("k"), "v");
}

TEST_F(SqlitePrefs, UsesWalJournal) {
    SqlitePreferenceStore store(dir.str());
    store.setText("a", "b");
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(fs::exists(dir.file("prefs.sqlite-wal")));
}

// ---- the write path ------------------------------------------------------------------------

TEST_F(SqlitePrefs, ATransactionCommitsOnceAtItsOutermostEnd) {
    SqlitePreferenceStore store(dir.str());
    {
        PreferenceStore::Transaction outer(store);
        store.setText("coins", "MTIw");
        EXPECT_TRUE(store.flush());        // waits for the end
        {
            PreferenceStore::Transaction inner(store);
            store.setText("level", "Mg==");
            store.remove("coins");
            store.setText("coins", "MTIy");
        }
        EXPECT_EQ(store.commitCount(), 0u);
        EXPECT_EQ(store.unsavedWrites(), 2u);
        EXPECT_EQ(store.getText("coins"), "MTIy");   // the game sees its writes at once
    }
    EXPECT_EQ(store.commitCount(), 1u);
    EXPECT_EQ(store.unsavedWrites(), 0u);
    // Writing what is stored already costs nothing.
    store.setText("coins", "MTIy");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.commitCount(), 1u);
    SqlitePreferenceStore again(dir.str() + "/");
    EXPECT_EQ(again.getText("coins"), "MTIy");
    EXPECT_EQ(again.getText("level"), "Mg==");
}

TEST_F(SqlitePrefs, ABusyFileKeepsTheWritesAndTheNextFlushSavesThem) {
    SqlitePreferenceStore store(dir.str());
    store.setInt("before", 1);
    ASSERT_TRUE(store.flush());

    // Another process holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dir.file("prefs.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setText("coins", "MTIw");
    store.remove("before");
    EXPECT_FALSE(store.flush());
    EXPECT_NE(store.lastError().find(dir.file("prefs.sqlite")), std::string::npos) << store.lastError();
    EXPECT_NE(store.lastError().find("locked"), std::string::npos) << store.lastError();
    EXPECT_EQ(store.unsavedWrites(), 2u);
    EXPECT_EQ(store.getText("coins"), "MTIw");
    EXPECT_FALSE(store.exists("before"));
    EXPECT_EQ(store.keys(), std::vector<std::string>{"coins"});
    EXPECT_TRUE(logged("values kept in memory"));

    store.retryUnsaved(0);                 // the frame loop's retry, while still locked
    EXPECT_EQ(store.unsavedWrites(), 2u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.retryUnsaved(3600);              // tried too recently: waits for its interval
    EXPECT_EQ(store.unsavedWrites(), 2u);
    store.retryUnsaved(0);                 // the lock is gone: saved without another write
    EXPECT_EQ(store.unsavedWrites(), 0u);
    store.setInt("later", 2);
    EXPECT_TRUE(store.flushAtClose());
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(store.unsavedWrites(), 0u);
    EXPECT_TRUE(logged("works again"));
    SqlitePreferenceStore again(dir.str() + "/");
    EXPECT_EQ(again.getText("coins"), "MTIw");
    EXPECT_EQ(again.getInt("later"), 2);
    EXPECT_FALSE(again.exists("before"));
}

TEST_F(SqlitePrefs, AFullDiskLosesNothingAndTheWritesLandOnceThereIsRoom) {
    // The child may write no file past the sizes it has: a full disk as far as SQLite can tell.
    // It reports in its exit code how far it got.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(20);
        std::signal(SIGXFSZ, SIG_IGN);
        SqlitePreferenceStore store(dir.str());
        store.setText("small", "x");
        if (!store.flush()) ::_exit(10);
        rlimit full{0, RLIM_INFINITY};
        for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal"})
            full.rlim_cur = std::max<rlim_t>(full.rlim_cur, rlim_t(fs::file_size(dir.file(f))));
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) ::_exit(11);
        for (int i = 0; i < 20; ++i) store.setText("big" + std::to_string(i), std::string(4000, 'b'));
        if (store.flush()) ::_exit(12);
        if (store.lastError().empty() || store.unsavedWrites() != 20) ::_exit(13);
        if (store.getText("big7") != std::string(4000, 'b')) ::_exit(14);
        full.rlim_cur = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) ::_exit(15);
        if (!store.flush() || !store.lastError().empty()) ::_exit(16);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    SqlitePreferenceStore store(dir.str());
    EXPECT_TRUE(brokenFiles().empty());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store.getText("big" + std::to_string(i)), std::string(4000, 'b')) << i;
}

TEST_F(SqlitePrefs, TheKillSwitchEndsTheProcessRightAfterTheChosenCommit) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(20);
        ::setenv(SqlitePreferenceStore::kExitAfterCommitVariable, "2", 1);
        SqlitePreferenceStore store(dir.str());
        for (int i = 1; i <= 3; ++i) {
            store.setInt("n", i);
            store.flush();
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), SqlitePreferenceStore::kExitCodeAfterCommit);
    SqlitePreferenceStore store(dir.str());
    EXPECT_EQ(store.getInt("n"), 2);
}
