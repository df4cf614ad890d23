#pragma once
// Ways to make a file or folder unusable in a test, also when the tests run as root (where
// permission bits do not stop anything): a read-only file or folder is chmod-ed for other users,
// and given the immutable attribute for root. The fault undoes itself when it goes.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace wl::test {

class ReadOnly {
public:
    explicit ReadOnly(std::string path) : path_(std::move(path)) {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        if (::geteuid() != 0) {
            active_ = ::chmod(path_.c_str(), mode_ & ~mode_t(0222)) == 0;
            chmodded_ = active_;
            return;
        }
        active_ = setImmutable(true);
    }
    ~ReadOnly() {
        if (chmodded_) ::chmod(path_.c_str(), mode_);
        else if (active_) setImmutable(false);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;
    // False when this system offers no way to make it read-only (the test then skips).
    bool active() const { return active_; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }
    std::string path_;
    mode_t mode_ = 0;
    bool active_ = false, chmodded_ = false;
};

} // namespace wl::test
