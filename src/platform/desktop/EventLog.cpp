#include "platform/desktop/EventLog.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "platform/FileAccess.hpp"

namespace wl {

EventLog::EventLog(std::string folder, size_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {}

EventLog::~EventLog() { closeFile(); }

std::string EventLog::path() const { return folder_ + "/events.jsonl"; }
std::string EventLog::olderPath() const { return folder_ + "/events.1.jsonl"; }

void EventLog::closeFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool EventLog::openFile() {
    const std::string p = path();
    if (const FileKind kind = fileKindAt(p); kind != FileKind::Missing && kind != FileKind::Regular) {
        if (!warned_) logWarning("Analytics are not kept: " + p + " is " + describe(kind) + ", not a file");
        warned_ = true;
        return false;
    }
    fd_ = ::open(p.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        if (!warned_) logWarning("Analytics are not kept: cannot open " + p + ": " + std::strerror(errno));
        warned_ = true;
        return false;
    }
    struct stat st {};
    size_ = ::fstat(fd_, &st) == 0 ? size_t(st.st_size) : 0;
    return true;
}

bool EventLog::append(const std::string& timeIso, const std::string& name,
                      const std::map<std::string, std::string>& params) {
    if (folder_.empty()) return false;
    nlohmann::json j{{"time", timeIso}, {"name", name}, {"params", params}};
    const std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (fd_ < 0 && !openFile()) return false;
    if (size_ > 0 && size_ + line.size() > cap_) {
        // The full file becomes the older one; the newest events start a new file.
        closeFile();
        if (std::rename(path().c_str(), olderPath().c_str()) != 0 && !warned_) {
            logWarning("Could not move the full analytics log aside: " + std::string(std::strerror(errno)));
            warned_ = true;
        }
        if (!openFile()) return false;
    }
    // One write per line: a line is either all in the file or not there.
    const ssize_t n = ::write(fd_, line.data(), line.size());
    if (n != ssize_t(line.size())) {
        if (!warned_) logWarning("Could not write to " + path() + (n < 0 ? ": " + std::string(std::strerror(errno)) : ""));
        warned_ = true;
        if (n > 0) size_ += size_t(n);
        return false;
    }
    size_ += line.size();
    return true;
}

} // namespace wl
