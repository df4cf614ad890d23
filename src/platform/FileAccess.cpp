#include "platform/FileAccess.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace wl {

namespace {

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Device;
}

std::string sizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string errnoText(int err) { return std::strerror(err); }

// Closes on every path out.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

FileKind fileKindAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return FileKind::Missing;
    return kindOf(st.st_mode);
}

std::string describe(FileKind kind) {
    switch (kind) {
    case FileKind::Folder: return "a folder";
    case FileKind::Device: return "a device";
    case FileKind::Fifo: return "a FIFO";
    case FileKind::Socket: return "a socket";
    case FileKind::Missing:
    case FileKind::Regular: break;
    }
    return {};
}

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& why) {
    out.clear();
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused just below.
    Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (f.fd < 0) {
        why = "cannot read " + path + ": " + errnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        why = "cannot read " + path + ": " + errnoText(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = path + " is " + describe(kindOf(st.st_mode)) + ", not a file";
        return false;
    }
    const std::string tooLarge = path + " is larger than " + sizeText(maxBytes);
    if (uint64_t(st.st_size) > maxBytes) {
        why = tooLarge;
        return false;
    }
    out.reserve(size_t(st.st_size));
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot read " + path + ": " + errnoText(errno);
            out.clear();
            return false;
        }
        if (n == 0) break;
        if (out.size() + size_t(n) > maxBytes) {  // it grew while we read
            why = tooLarge;
            out.clear();
            return false;
        }
        out.append(buf, size_t(n));
    }
    return true;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& why) {
    namespace fs = std::filesystem;
    if (const FileKind kind = fileKindAt(path); kind != FileKind::Missing && kind != FileKind::Regular) {
        why = "cannot write " + path + ": it is " + describe(kind) + ", not a file";
        return false;
    }
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    const std::string tmp = (target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                                     std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                                .string();
    auto fail = [&](const char* step, int err) {
        why = "cannot write " + path + " (" + step + "): " + errnoText(err);
        ::unlink(tmp.c_str());
        return false;
    };
    Fd f{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644)};
    if (f.fd < 0) {
        why = "cannot write " + path + ": " + errnoText(errno);
        return false;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(f.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("write", errno);
        }
        done += size_t(n);
    }
    if (::fsync(f.fd) != 0) return fail("sync", errno);
    const int fd = f.fd;
    f.fd = -1;
    if (::close(fd) != 0) return fail("close", errno);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename", errno);
    return true;
}

} // namespace wl
