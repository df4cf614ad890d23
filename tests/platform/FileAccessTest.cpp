#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "PlatformTestSupport.hpp"
#include "platform/FileAccess.hpp"

using namespace wl;
namespace fs = std::filesystem;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(FileAccess, ReadsRegularFilesOnlyAndUpToTheCap) {
    wl::test::TempDir dir;
    std::ofstream(dir.file("ok.json")) << "{\"a\":1}";
    std::ofstream(dir.file("big.json")) << std::string(11, 'x');
    fs::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);  // nobody writes: reading would block

    std::string text, why;
    ASSERT_TRUE(readRegularFile(dir.file("ok.json"), 10, text, why)) << why;
    EXPECT_EQ(text, "{\"a\":1}");

    struct Case {
        std::string path, says;
    } cases[] = {
        {dir.file("big.json"), "is larger than 10 bytes"},
        {dir.file("folder"), "is a folder, not a file"},
        {dir.file("fifo"), "is a FIFO, not a file"},
        {"/dev/zero", "is a device, not a file"},
        {dir.file("missing.json"), "No such file"},
    };
    const auto begin = std::chrono::steady_clock::now();
    for (auto& c : cases) {
        text = "stale";
        EXPECT_FALSE(readRegularFile(c.path, 10, text, why)) << c.path;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_NE(why.find(c.path), std::string::npos) << why;
        EXPECT_TRUE(text.empty());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));  // nothing blocked
}

TEST(FileAccess, WritesReplaceTheTargetWholeAndRefuseWhatIsNoFile) {
    wl::test::TempDir dir;
    const std::string target = dir.file("shot.png");
    std::string why;
    ASSERT_TRUE(writeFileAtomically(target, "first", why)) << why;
    ASSERT_TRUE(writeFileAtomically(target, "second", why)) << why;
    EXPECT_EQ(slurp(target), "second");

    fs::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path, says;
    } cases[] = {
        {"/dev/full", "it is a device, not a file"},
        {dir.file("fifo"), "it is a FIFO, not a file"},
        {dir.file("folder"), "it is a folder, not a file"},
        {dir.file("no/such/folder.png"), "No such file"},
    };
    for (auto& c : cases) {
        EXPECT_FALSE(writeFileAtomically(c.path, "bytes", why)) << c.path;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    EXPECT_EQ(namesIn(dir.str()), (std::vector<std::string>{"fifo", "folder", "shot.png"}));  // no temp file
}

TEST(FileAccess, AFullDiskLeavesTheOldFileAndNoPartialOne) {
    wl::test::TempDir dir;
    const std::string target = dir.file("shot.png");
    std::string why;
    ASSERT_TRUE(writeFileAtomically(target, "old picture", why));
    // A file size limit stands in for a full disk: writes past it fail (EFBIG), as they would
    // with ENOSPC. In a child, so the limit stays there.
    ASSERT_EQ(wl::test::threadCount(), 1u);  // the child runs code: no other thread may hold a lock
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        std::string childWhy;
        const bool ok = writeFileAtomically(target, std::string(100000, 'p'), childWhy);
        ::_exit(!ok && childWhy.find("cannot write " + target) == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(slurp(target), "old picture");
    EXPECT_EQ(namesIn(dir.str()), (std::vector<std::string>{"shot.png"}));
}
