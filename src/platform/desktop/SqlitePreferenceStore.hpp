#pragma once
// The preference store on SQLite: the file "prefs.sqlite" in the player's data folder, one row
// per key holding a text (any bytes) or a 32-bit integer.
//
// Writes go into an open transaction and are visible at once; flush() commits it, so whatever a
// flush returned true from survives the process being killed. An unreadable store file is moved
// aside ("prefs.sqlite.broken-<timestamp>") and a fresh store starts; when no file can be opened
// at all the store lives in memory for this run (flush() then answers false).
#include <mutex>
#include <string>

#include "platform/PreferenceStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace wl {

class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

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
    bool flush() override;
    Kind kindOf(const std::string& key) override;
    std::vector<std::string> keys() override;

    bool inMemory() const { return inMemory_; }
    const std::string& filePath() const { return path_; }
    // The file an unreadable store was moved to at open ("" when none was).
    const std::string& movedAsidePath() const { return movedAside_; }

private:
    enum class OpenResult { Ok, Broken, CannotOpen };
    OpenResult openFile(const std::string& path, std::string& why);
    bool openMemory();
    bool prepareAll(std::string& why);
    void closeDb();
    void moveAside();
    bool ensureTransaction();
    bool exec(const char* sql);
    void reportError(const char* what);

    struct Row {
        Kind kind = Kind::None;
        std::string text;
        int32_t value = 0;
    };
    Row read(const std::string& key);

    std::mutex mutex_;
    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* selectStmt_ = nullptr;
    sqlite3_stmt* setTextStmt_ = nullptr;
    sqlite3_stmt* setIntStmt_ = nullptr;
    sqlite3_stmt* deleteStmt_ = nullptr;
    sqlite3_stmt* keysStmt_ = nullptr;
    bool inMemory_ = false;
    bool dirty_ = false;
};

} // namespace wl
