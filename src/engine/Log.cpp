#include "Log.hpp"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace wl {

namespace {

constexpr size_t kKeptLines = 500;

struct LogState {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::atomic<bool> echo{true};
};

LogState& state() {
    // Never destroyed: threads may still log while the process exits.
    static LogState* s = new LogState;
    return *s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warn] ";
    case LogLevel::Error: return "[error] ";
    }
    return "[?] ";
}

} // namespace

std::string clipForLog(const std::string& text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a continuation byte
    return text.substr(0, cut) + "\u2026 (" + std::to_string(text.size()) + " bytes in all)";
}

void log(LogLevel level, const std::string& line) {
    std::string full = prefix(level);
    full += line.size() <= kMaxLogLineBytes ? line : clipForLog(line, kMaxLogLineBytes);
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo.load(std::memory_order_relaxed)) {
        std::fwrite(full.data(), 1, full.size(), stderr);
        std::fputc('\n', stderr);
    }
    s.lines.push_back(std::move(full));
    if (s.lines.size() > kKeptLines) s.lines.pop_front();
}

std::vector<std::string> recentLogLines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

void clearRecentLogLines() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

void setLogEcho(bool toStderr) { state().echo.store(toStderr); }

} // namespace wl
