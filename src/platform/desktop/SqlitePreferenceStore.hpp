#pragma once
// The preference store on SQLite: the file "prefs.sqlite" in the player's data folder, one row
// per key holding a text (any bytes) or a 32-bit integer.
//
// Writes are visible at once and wait in memory; a commit (flush(), or the end of the outermost
// transaction) writes all of them in one SQLite transaction, so whatever a flush returned true
// from survives the process being killed, and a kill before it leaves none of them. A commit that
// fails (disk full, read-only, another process holding the lock) loses nothing: the writes stay
// in memory, reads keep seeing them, the next commit tries them again, and lastError() says what
// went wrong and where. A busy lock is waited for only briefly, so a frame never stalls on it.
// An unreadable store file is moved
// aside ("prefs.sqlite.broken-<timestamp>") and a fresh store starts; when no file can be opened
// at all the store lives in memory for this run (flush() then answers false).
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "platform/SavingStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace wl {

class SqlitePreferenceStore : public SavingStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // How long a commit waits for another process's lock on the file before it gives up until
    // the next one; at close, when no frame is waiting, it waits longer.
    static constexpr int kCommitBusyMs = 10;
    static constexpr int kCloseBusyMs = 2000;
    // For the kill tests: with WORDLUME_EXIT_AFTER_COMMIT=K in the environment (read once, when
    // the store is made) the process ends at once with this code right after its K-th commit.
    static constexpr const char* kExitAfterCommitVariable = "WORDLUME_EXIT_AFTER_COMMIT";
    static constexpr int kExitCodeAfterCommit = 86;

    // dataDir is created when missing. Never throws: falls back as described above.
    explicit SqlitePreferenceStore(const std::string& dataDir);
    ~SqlitePreferenceStore() override;  // commits what was written since the last flush
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    void setText(const std::string& key, const std::string& value) override;
    std::string getText(const std::string& key) override;
    void setInt(const std::string& key, int32_t value) override;
    int32_t getInt(const std::string& key) override;
    bool exists(const std::string& key) override;
    void remove(const std::string& key) override;
    Kind kindOf(const std::string& key) override;
    std::vector<std::string> keys() override;

    bool inMemory() const override { return inMemory_; }
    const std::string& filePath() const override { return path_; }
    // The file an unreadable store was moved to at open ("" when none was).
    const std::string& movedAsidePath() const { return movedAside_; }
    // Why the file could not be used at open, in plain words ("its folder is read-only", "the
    // disk is full"); "" when it is in use. The file itself is then left exactly as it was.
    const std::string& openProblem() const override { return openProblem_; }

    // ---- the write path
    // What went wrong with the last commit, naming the file ("" when it went well).
    std::string lastError() const override;
    // Keys written since the last commit that reached the file; they are kept in memory and go
    // with the next commit.
    size_t unsavedWrites() const override;
    // Commits that reached the file since the store was opened.
    uint64_t commitCount() const;
    // For the frame loop: after a failed commit, tries the kept writes again, at most once per
    // interval, so they land soon after writing works again even while the player does nothing.
    // Costs nothing while every commit goes well.
    void retryUnsaved(double intervalSeconds = 1.0) override;
    // The last commit before quitting: like flush(), but waits longer for another process's lock,
    // as no frame waits for it.
    bool flushAtClose() override;

protected:
    bool commit() override;

private:
    enum class OpenResult { Ok, Broken, CannotOpen };
    OpenResult openFile(const std::string& path, std::string& why);
    bool openMemory();
    bool prepareAll(std::string& why);
    void closeDb();
    void moveAside();
    bool exec(const char* sql);
    void reportError(const char* what);

    struct Row {
        Kind kind = Kind::None;   // None in the pending writes: the key is removed
        std::string text;
        int32_t value = 0;
        bool operator==(const Row&) const = default;
    };
    Row read(const std::string& key);       // the file's row
    Row current(const std::string& key);    // what the game sees: the pending write, else the file's
    void stage(const std::string& key, Row row);
    bool apply(const std::string& key, const Row& row);
    bool commitPending(int busyMs);
    bool commitFailed(const char* step);

    mutable std::mutex mutex_;
    std::string path_;
    std::string movedAside_;
    std::string openProblem_;
    int openCode_ = 0;  // the SQLite code of the step that failed at open
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* setTextStmt_ = nullptr;
    sqlite3_stmt* setIntStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* keysStmt_ = nullptr;
    bool inMemory_ = false;
    std::map<std::string, Row> pending_;    // writes since the last commit that reached the file
    std::string lastError_;
    std::chrono::steady_clock::time_point lastAttempt_{};
    uint64_t commits_ = 0;
    const long exitAfterCommit_ = exitAfterCommitFromEnvironment();
    static long exitAfterCommitFromEnvironment();
};

} // namespace wl
