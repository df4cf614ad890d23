#pragma once
// The desktop's analytics: every event goes to events.jsonl in the player's data folder, one
// JSON object a line ({"time": ..., "name": ..., "params": {...}}), and nowhere else. When the
// file would grow past its cap it becomes events.1.jsonl (replacing the older one) and a new
// file starts, so the log never holds more than about two caps.
#include <cstddef>
#include <map>
#include <string>

namespace wl {

class EventLog {
public:
    static constexpr size_t kDefaultCap = 1u << 20;

    // folder "" keeps nothing (a store that lives in memory only).
    explicit EventLog(std::string folder, size_t capBytes = kDefaultCap);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // False (with a warning logged once) when the line could not be written.
    bool append(const std::string& timeIso, const std::string& name, const std::map<std::string, std::string>& params);

    std::string path() const;          // events.jsonl
    std::string olderPath() const;     // events.1.jsonl

private:
    bool openFile();
    void closeFile();
    std::string folder_;
    size_t cap_;
    int fd_ = -1;
    size_t size_ = 0;
    bool warned_ = false;
};

} // namespace wl
