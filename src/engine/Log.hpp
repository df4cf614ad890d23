#pragma once
#include <string>
#include <vector>

namespace wl {

// Plain debug log lines to standard error; the last lines are also kept for tests.
enum class LogLevel { Debug, Info, Warning, Error };
void log(LogLevel level, const std::string& line);
inline void logDebug(const std::string& line) { log(LogLevel::Debug, line); }
inline void logInfo(const std::string& line) { log(LogLevel::Info, line); }
inline void logWarning(const std::string& line) { log(LogLevel::Warning, line); }
inline void logError(const std::string& line) { log(LogLevel::Error, line); }

std::vector<std::string> recentLogLines();   // oldest first, at most the last 500
void clearRecentLogLines();
void setLogEcho(bool toStderr);               // default on; tests turn it off

} // namespace wl
