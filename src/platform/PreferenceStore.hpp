#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

// Key-value store for the player's data: per key either a text or a 32-bit integer.
// Writes are visible at once; flush() makes everything written so far durable.
//
// A Transaction groups writes into one commit: while one is open, flush() only notes that a
// commit is wanted, and the outermost transaction commits when it ends. So one player action
// (a solved level, a bought hint, a payout) reaches the disk whole or not at all:
//
//     PreferenceStore::Transaction tx(store);
//     ... any number of writes and flushes ...
//     // one commit here, at the end of the outermost scope
//
// Transactions are opened and closed on the main thread, like every write of the game.
class PreferenceStore {
public:
    enum class Kind { None, Text, Int };
    virtual ~PreferenceStore() = default;

    virtual void setText(const std::string& key, const std::string& value) = 0;
    virtual std::string getText(const std::string& key) = 0;   // "" when missing or an integer
    virtual void setInt(const std::string& key, int32_t value) = 0;
    virtual int32_t getInt(const std::string& key) = 0;        // 0 when missing or a text
    virtual bool exists(const std::string& key) = 0;
    virtual void remove(const std::string& key) = 0;
    // Commits every write so far; true when it reached the disk. Inside a transaction the commit
    // waits for the end of the outermost one, and the answer is the last commit's.
    bool flush();

    // For support tools and the automation interface.
    virtual Kind kindOf(const std::string& key) = 0;
    virtual std::vector<std::string> keys() = 0;               // sorted

    class Transaction {
    public:
        explicit Transaction(PreferenceStore* store);          // null: does nothing
        explicit Transaction(PreferenceStore& store) : Transaction(&store) {}
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferenceStore* store_;
    };
    bool inTransaction() const { return depth_ > 0; }

protected:
    // Makes every write so far durable in one step; true when it reached the disk.
    virtual bool commit() = 0;

private:
    int depth_ = 0;
    bool lastCommitOk_ = true;
};

} // namespace wl
