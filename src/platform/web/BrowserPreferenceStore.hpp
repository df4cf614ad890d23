#pragma once
// The preference store in a browser: the whole store is one text in one slot of the browser's
// storage (localStorage), written whole by every commit.
//
// Why one synchronous slot: a commit must answer at once whether it was saved, and the game
// goes on only after it has. Writing a localStorage item is synchronous and lands whole or not
// at all, and once it returned the browser holds it: it is there after a reload, a closed tab or
// a crashed page. IndexedDB would answer only later (a true answer inside commit() would need
// the whole game compiled for pausing, which costs size and speed), and a database file synced
// to it file by file could be left half-copied by a closed tab.
//
// Writes are visible at once and kept in memory; a commit that fails (the site's storage quota
// is full, storage was turned off) loses nothing: the writes stay, reads keep seeing them, the
// next commit tries them again, and lastError() says what went wrong. A stored text that cannot
// be read is kept aside under another slot name ("<slot>.broken-<time>") and a fresh store
// starts; when the browser gives no storage at all the store lives in memory for this run.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/SavingStore.hpp"

namespace wl {

// One named text in the browser's storage.
class StorageSlot {
public:
    virtual ~StorageSlot() = default;
    enum class Read { Found, Missing, Unavailable };
    // The slot's text; why says what is wrong when the storage cannot be used.
    virtual Read read(std::string& text, std::string& why) = 0;
    // Replaces the slot's text in one step; true once the browser holds it. why: the browser's
    // reason when it did not ("the site's storage is full").
    virtual bool write(const std::string& text, std::string& why) = 0;
    // Keeps a text under another name beside the slot (an unreadable store); false when it could not.
    virtual bool keepAside(const std::string& suffix, const std::string& text) = 0;
    // Where the slot is, as the player is told it.
    virtual std::string where() const = 0;
};

class BrowserPreferenceStore : public SavingStore {
public:
    static constexpr const char* kSlotName = "wordlume.prefs";
    static constexpr int kFormat = 1;

    explicit BrowserPreferenceStore(std::unique_ptr<StorageSlot> slot);
    ~BrowserPreferenceStore() override;  // commits what was written since the last flush
    BrowserPreferenceStore(const BrowserPreferenceStore&) = delete;
    BrowserPreferenceStore& operator=(const BrowserPreferenceStore&) = delete;

    void setText(const std::string& key, const std::string& value) override;
    std::string getText(const std::string& key) override;
    void setInt(const std::string& key, int32_t value) override;
    int32_t getInt(const std::string& key) override;
    bool exists(const std::string& key) override;
    void remove(const std::string& key) override;
    Kind kindOf(const std::string& key) override;
    std::vector<std::string> keys() override;

    bool inMemory() const override { return inMemory_; }
    const std::string& filePath() const override { return where_; }
    const std::string& openProblem() const override { return openProblem_; }
    std::string lastError() const override { return lastError_; }
    size_t unsavedWrites() const override { return unsaved_.size(); }
    void retryUnsaved(double intervalSeconds = 1.0) override;
    bool flushAtClose() override;

    // The suffix an unreadable store was kept aside under at open ("" when none was).
    const std::string& keptAsideAs() const { return keptAside_; }
    uint64_t commitCount() const { return commits_; }

    // The stored form: {"format":1,"entries":{"key":{"t":TEXT}|{"b":BASE64}|{"i":N}}}; texts that
    // are not UTF-8 travel as Base64 ("b"). parse() gives none for anything else.
    struct Row {
        Kind kind = Kind::None;
        std::string text;
        int32_t value = 0;
        bool operator==(const Row&) const = default;
    };
    using Rows = std::map<std::string, Row>;
    static std::string serialize(const Rows& rows);
    static std::optional<Rows> parse(const std::string& text, std::string& why);

protected:
    bool commit() override;

private:
    void stage(const std::string& key, Row row);
    Row current(const std::string& key) const;

    std::unique_ptr<StorageSlot> slot_;
    std::string where_;
    std::string openProblem_;
    std::string keptAside_;
    bool inMemory_ = false;
    Rows rows_;                       // what the game sees
    std::set<std::string> unsaved_;   // keys changed since the last commit that was saved
    std::string lastError_;
    std::chrono::steady_clock::time_point lastAttempt_{};
    uint64_t commits_ = 0;
};

} // namespace wl
