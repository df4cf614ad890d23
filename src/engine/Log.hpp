#pragma once
#include <string>
#include <vector>

namespace wl {

// Plain debug log lines to standard error; the last lines are also kept for tests.
// A line longer than kMaxLogLineBytes is cut there (text from outside can be any length).
enum class LogLevel { Debug, Info, Warning, Error };
constexpr size_t kMaxLogLineBytes = 4096;
void log(LogLevel level, const std::string& line);
inline void logDebug(const std::string& line) { log(LogLevel::Debug, line); }
inline void logInfo(const std::string& line) { log(LogLevel::Info, line); }
inline void logWarning(const std::string& line) { log(LogLevel::Warning, line); }
inline void logError(const std::string& line) { log(LogLevel::Error, line); }

// text itself when it has at most maxBytes bytes, else its start (never half a UTF-8 letter)
// followed by "… (N bytes in all)". For quoting values that come from outside.
std::string clipForLog(const std::string& text, size_t maxBytes = 120);

std::vector<std::string> recentLogLines();   // oldest first, at most the last 500
void clearRecentLogLines();
void setLogEcho(bool toStderr);               // default on; tests turn it off

} // namespace wl
