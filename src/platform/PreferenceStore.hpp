#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

// Key-value store for the player's data: per key either a text or a 32-bit integer.
// Writes are visible at once; flush() makes everything written so far durable.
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
    // Commits every write so far; true when it reached the disk.
    virtual bool flush() = 0;

    // For support tools and the automation interface.
    virtual Kind kindOf(const std::string& key) = 0;
    virtual std::vector<std::string> keys() = 0;               // sorted
};

} // namespace wl
