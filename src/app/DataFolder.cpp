#include "app/DataFolder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/Log.hpp"

namespace wl {

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {}

DataFolder::~DataFolder() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

DataFolder::Claim DataFolder::claim() {
    std::error_code ec;
    std::filesystem::create_directories(path_, ec);
    if (ec) {
        problem_ = "its folder cannot be created (" + ec.message() + ")";
        return Claim::Unusable;
    }
    // The lock sits on the folder itself: no lock file to leave behind, and it works in a
    // folder that cannot be written (where the store then reports its own problem).
    fd_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        problem_ = "its folder cannot be opened (" + std::string(std::strerror(errno)) + ")";
        return Claim::Unusable;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return Claim::Ours;
    const int err = errno;
    if (err == EWOULDBLOCK) {
        ::close(fd_);
        fd_ = -1;
        return Claim::InUse;
    }
    // A file system without locks: play on, as the game did before it had one.
    logWarning("Cannot lock the data folder " + path_ + " (" + std::strerror(err) +
               "); a second copy of the game on it would not be stopped");
    return Claim::Ours;
}

std::string DataFolder::inUseMessage() const {
    return "Wordlume is already running with the data folder " + path_ +
           ".\nSwitch to the open game, or close it before starting Wordlume again.";
}

} // namespace wl
