#include "SqlitePreferenceStore.hpp"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/Log.hpp"

namespace fs = std::filesystem;

namespace wl {

namespace {

constexpr int kKindText = 1;
constexpr int kKindInt = 2;
constexpr int kSchemaVersion = 1;

bool isBrokenCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string timestampUtc() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Runs a one-row pragma and hands back its first column as text ("" when no row).
int pragmaText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st);
    out.clear();
    if (rc == SQLITE_ROW) {
        if (const unsigned char* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    return rc;
}

void bindKey(sqlite3_stmt* st, int index, const std::string& key) {
    sqlite3_bind_text(st, index, key.data(), int(key.size()), SQLITE_TRANSIENT);
}

// Why the store file cannot be used, in words a player understands: where it went wrong
// (the folder, the file) and what is in the way. sysErrno is the system's error number, if any.
std::string plainOpenProblem(const std::string& dir, const std::error_code& madeDir, const std::string& file,
                             const std::string& why, int code, int sysErrno) {
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0)
        return "its folder cannot be created (" + (madeDir ? madeDir.message() : std::string(std::strerror(errno))) + ")";
    if (!S_ISDIR(st.st_mode)) return "its folder's name is taken by a file";
    const bool fileExists = ::stat(file.c_str(), &st) == 0;
    if (fileExists && S_ISDIR(st.st_mode)) return "there is a folder where the save file should be";
    if (fileExists && !S_ISREG(st.st_mode)) return "there is something other than a file where the save file should be";
    const int primary = code & 0xff;
    if (primary == SQLITE_FULL || sysErrno == ENOSPC) return "the disk is full";
    if (::access(dir.c_str(), W_OK) != 0) return "its folder is read-only";
    if (primary == SQLITE_READONLY || (fileExists && ::access(file.c_str(), W_OK) != 0)) return "the save file is read-only";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "another program is using the save file";
    if (primary == SQLITE_IOERR) return "the disk reported an error (" + std::string(std::strerror(sysErrno)) + ")";
    return "it cannot be opened (" + why + ")";
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& dataDir) {
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    path_ = (fs::path(dataDir.empty() ? "." : dataDir) / kFileName).string();
    const std::string folder = dataDir.empty() ? "." : dataDir;

    std::string why;
    OpenResult r = openFile(path_, why);
    if (r == OpenResult::Broken) {
        closeDb();
        moveAside();
        if (!movedAside_.empty()) {
            logWarning("preference store " + path_ + " could not be read (" + why + "); moved it aside to " +
                       movedAside_ + " and started a fresh store");
            r = openFile(path_, why);
        } else {
            r = OpenResult::CannotOpen;
            why = "could not be read and could not be moved aside";
        }
    }
    if (r != OpenResult::Ok) {
        const int sysErrno = db_ ? sqlite3_system_errno(db_) : 0;
        closeDb();
        openProblem_ = plainOpenProblem(folder, ec, path_, why, openCode_, sysErrno);
        logError("preference store " + path_ + " cannot be opened (" + why + ": " + openProblem_ +
                 "); keeping preferences in memory for this run, nothing will be saved");
        if (!openMemory()) logError("preference store: not even an in-memory database could be opened");
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Quitting is no frame: the last writes may wait longer for another process's lock.
    if (!pending_.empty() && !commitPending(kCloseBusyMs))
        logError("preference store: " + std::to_string(pending_.size()) + " unsaved values lost at close: " + lastError_);
    closeDb();
}

long SqlitePreferenceStore::exitAfterCommitFromEnvironment() {
    const char* v = std::getenv(kExitAfterCommitVariable);
    if (!v || !*v) return 0;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : 0;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::openFile(const std::string& path, std::string& why) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    openCode_ = rc;
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return OpenResult::CannotOpen;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        openCode_ = SQLITE_READONLY;
        return OpenResult::CannotOpen;
    }
    auto fail = [&](int code, const char* step) {
        why = std::string(step) + ": " + sqlite3_errmsg(db_);
        openCode_ = code;
        return isBrokenCode(code) ? OpenResult::Broken : OpenResult::CannotOpen;
    };

    // The first statement reads the header: a file that is not a database fails here.
    std::string mode;
    rc = pragmaText(db_, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, "journal mode");
    if (mode != "wal") logWarning("preference store: WAL journal not available here, using " + mode);

    // Durability: in WAL mode synchronous=NORMAL only syncs the WAL at checkpoints, so a commit
    // survives a killed process but not a power cut or an OS crash. FULL syncs the WAL on every
    // commit, so whatever flush() returned true from is on the disk itself. The cost is one
    // fdatasync per flush, which stays well within the flush budget (see bench/prefs_bench.cpp).
    rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "synchronous");

    std::string check;
    rc = pragmaText(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return fail(rc, "quick check");
    if (check != "ok") {
        why = "quick check: " + check;
        return OpenResult::Broken;
    }

    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " kind INTEGER NOT NULL CHECK(kind IN (1, 2)),"
                      " text BLOB,"
                      " int INTEGER) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");
    std::string version;
    rc = pragmaText(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return fail(rc, "user version");
    if (version == "0") {
        const std::string sql = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "user version");
    }
    if (!prepareAll(why)) return OpenResult::Broken;  // a table of another layout under our name
    return OpenResult::Ok;
}

bool SqlitePreferenceStore::openMemory() {
    inMemory_ = true;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        closeDb();
        return false;
    }
    sqlite3_exec(db_,
                 "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, text BLOB, int INTEGER) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    std::string why;
    if (!prepareAll(why)) {
        closeDb();
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::prepareAll(std::string& why) {
    struct {
        sqlite3_stmt** target;
        const char* sql;
    } const statements[] = {
        {&selectStmt_, "SELECT kind, text, int FROM prefs WHERE key = ?1"},
        {&setTextStmt_, "INSERT OR REPLACE INTO prefs(key, kind, text, int) VALUES(?1, 1, ?2, NULL)"},
        {&setIntStmt_, "INSERT OR REPLACE INTO prefs(key, kind, text, int) VALUES(?1, 2, NULL, ?2)"},
        {&deleteStmt_, "DELETE FROM prefs WHERE key = ?1"},
        {&keysStmt_, "SELECT key FROM prefs"},
    };
    for (const auto& s : statements) {
        const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
        if (rc != SQLITE_OK) {
            why = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void SqlitePreferenceStore::closeDb() {
    for (sqlite3_stmt** st : {&selectStmt_, &setTextStmt_, &setIntStmt_, &deleteStmt_, &keysStmt_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferenceStore::moveAside() {
    std::error_code ec;
    std::string target = path_ + ".broken-" + timestampUtc();
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = path_ + ".broken-" + timestampUtc() + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) return;
    movedAside_ = target;
    // Its journal files belong to it: a stale WAL must never be replayed into the fresh store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(path_ + suffix, ec)) {
            fs::rename(path_ + suffix, target + suffix, ec);
            if (ec) fs::remove(path_ + suffix, ec);
        }
    }
}

bool SqlitePreferenceStore::exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SqlitePreferenceStore::reportError(const char* what) {
    logError(std::string("preference store: ") + what + " failed: " + (db_ ? sqlite3_errmsg(db_) : "no database"));
}

SqlitePreferenceStore::Row SqlitePreferenceStore::read(const std::string& key) {
    Row row;
    if (!selectStmt_) return row;
    bindKey(selectStmt_, 1, key);
    const int rc = sqlite3_step(selectStmt_);
    if (rc == SQLITE_ROW) {
        const int kind = sqlite3_column_int(selectStmt_, 0);
        if (kind == kKindText) {
            row.kind = Kind::Text;
            const void* blob = sqlite3_column_blob(selectStmt_, 1);
            const int n = sqlite3_column_bytes(selectStmt_, 1);
            if (blob && n > 0) row.text.assign(static_cast<const char*>(blob), size_t(n));
        } else if (kind == kKindInt) {
            row.kind = Kind::Int;
            row.value = int32_t(sqlite3_column_int64(selectStmt_, 2));
        }
    } else if (rc != SQLITE_DONE) {
        reportError("read");
    }
    sqlite3_reset(selectStmt_);
    sqlite3_clear_bindings(selectStmt_);
    return row;
}

SqlitePreferenceStore::Row SqlitePreferenceStore::current(const std::string& key) {
    auto it = pending_.find(key);
    return it != pending_.end() ? it->second : read(key);
}

void SqlitePreferenceStore::stage(const std::string& key, Row row) {
    // Writing what is there already changes nothing and costs no commit.
    if (current(key) == row) return;
    pending_[key] = std::move(row);
}

void SqlitePreferenceStore::setText(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    stage(key, Row{Kind::Text, value, 0});
}

std::string SqlitePreferenceStore::getText(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    Row row = current(key);
    return row.kind == Kind::Text ? std::move(row.text) : std::string();
}

void SqlitePreferenceStore::setInt(const std::string& key, int32_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    stage(key, Row{Kind::Int, {}, value});
}

int32_t SqlitePreferenceStore::getInt(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Row row = current(key);
    return row.kind == Kind::Int ? row.value : 0;
}

bool SqlitePreferenceStore::exists(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current(key).kind != Kind::None;
}

PreferenceStore::Kind SqlitePreferenceStore::kindOf(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current(key).kind;
}

void SqlitePreferenceStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    stage(key, Row{});
}

std::vector<std::string> SqlitePreferenceStore::keys() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    if (keysStmt_) {
        int rc;
        while ((rc = sqlite3_step(keysStmt_)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(keysStmt_, 0);
            const int n = sqlite3_column_bytes(keysStmt_, 0);
            std::string key(t ? reinterpret_cast<const char*>(t) : "", size_t(n));
            if (!pending_.count(key)) out.push_back(std::move(key));
        }
        if (rc != SQLITE_DONE) reportError("list keys");
        sqlite3_reset(keysStmt_);
    }
    for (const auto& [key, row] : pending_)
        if (row.kind != Kind::None) out.push_back(key);
    std::sort(out.begin(), out.end());
    return out;
}

std::string SqlitePreferenceStore::lastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastError_;
}

size_t SqlitePreferenceStore::unsavedWrites() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.size();
}

uint64_t SqlitePreferenceStore::commitCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commits_;
}

bool SqlitePreferenceStore::apply(const std::string& key, const Row& row) {
    sqlite3_stmt* st = row.kind == Kind::Text ? setTextStmt_ : row.kind == Kind::Int ? setIntStmt_ : deleteStmt_;
    if (!st) return false;
    bindKey(st, 1, key);
    // std::string::data() is never null, so an empty text is stored as an empty blob, not NULL.
    if (row.kind == Kind::Text) sqlite3_bind_blob(st, 2, row.text.data(), int(row.text.size()), SQLITE_TRANSIENT);
    else if (row.kind == Kind::Int) sqlite3_bind_int(st, 2, row.value);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return ok;
}

bool SqlitePreferenceStore::commitFailed(const char* step) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "no database";
    // Whatever part reached the open transaction goes; the writes themselves stay pending.
    if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    std::string message = "could not save to " + path_ + " (" + step + "): " + why;
    if (message != lastError_)
        logError("preference store: " + message + "; " + std::to_string(pending_.size()) +
                 " values kept in memory and tried again at the next save");
    lastError_ = std::move(message);
    return false;
}

bool SqlitePreferenceStore::commitPending(int busyMs) {
    if (!db_) {
        lastError_ = "could not save to " + path_ + ": no database";
        return false;
    }
    if (pending_.empty()) return true;
    lastAttempt_ = std::chrono::steady_clock::now();
    sqlite3_busy_timeout(db_, busyMs);
    // IMMEDIATE takes the write lock first, so a busy file fails here, before any work.
    if (sqlite3_get_autocommit(db_) && !exec("BEGIN IMMEDIATE")) return commitFailed("begin");
    for (const auto& [key, row] : pending_)
        if (!apply(key, row)) return commitFailed("write");
    if (!exec("COMMIT")) return commitFailed("commit");
    pending_.clear();
    if (!lastError_.empty()) logInfo("preference store: saving to " + path_ + " works again");
    lastError_.clear();
    ++commits_;
    if (exitAfterCommit_ > 0 && commits_ == uint64_t(exitAfterCommit_)) _exit(kExitCodeAfterCommit);
    return true;
}

void SqlitePreferenceStore::retryUnsaved(double intervalSeconds) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_.empty() || lastError_.empty()) return;
        if (std::chrono::steady_clock::now() - lastAttempt_ < std::chrono::duration<double>(intervalSeconds)) return;
    }
    if (!inTransaction()) flush();
}

bool SqlitePreferenceStore::flushAtClose() {
    if (inTransaction()) return flush();
    std::lock_guard<std::mutex> lock(mutex_);
    return commitPending(kCloseBusyMs) && !inMemory_;
}

bool SqlitePreferenceStore::commit() {
    std::lock_guard<std::mutex> lock(mutex_);
    // In memory nothing reaches a disk.
    return commitPending(kCommitBusyMs) && !inMemory_;
}

} // namespace wl
