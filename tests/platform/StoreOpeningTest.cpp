#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "PlatformTestSupport.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"
#include "support/FileFaults.hpp"

using namespace wl;
namespace fs = std::filesystem;

namespace {

// Every file under a folder with its bytes, to show that nothing was changed, moved or added.
std::map<std::string, size_t> snapshot(const std::string& dir) {
    std::map<std::string, size_t> files;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[fs::relative(e.path(), dir).string()] =
            e.is_regular_file() ? std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(in), {})) : 0;
    }
    return files;
}

void saveProgress(const std::string& dir) {
    SqlitePreferenceStore store(dir);
    ASSERT_FALSE(store.inMemory());
    EXPECT_EQ(store.openProblem(), "");
    store.setInt("coins", 345);
    ASSERT_TRUE(store.flush());
}

class StoreOpening : public wl::test::PlatformTest {
protected:
    std::string data() const { return dir.file("data"); }
    std::string file() const { return dir.file("data/prefs.sqlite"); }

    // Opens the store and checks that it plays in memory, says why, and left the folder alone.
    void expectUnusable(const std::string& folder, const std::string& says) {
        const auto before = snapshot(folder);
        {
            SqlitePreferenceStore store(folder);
            EXPECT_TRUE(store.inMemory());
            EXPECT_NE(store.openProblem().find(says), std::string::npos) << store.openProblem();
            EXPECT_TRUE(store.movedAsidePath().empty());
            store.setInt("coins", 1);  // playing on in memory writes nothing to the folder
            store.flush();
        }
        EXPECT_EQ(snapshot(folder), before);
    }
};

} // namespace

TEST_F(StoreOpening, AFolderWhereTheFileShouldBeIsLeftAlone) {
    fs::create_directories(file());
    std::ofstream(file() + "/keep.txt") << "mine";
    expectUnusable(data(), "there is a folder where the save file should be");
}

TEST_F(StoreOpening, AFolderThatCannotBeCreated) {
    std::ofstream(dir.file("plain-file")) << "x";
    SqlitePreferenceStore store(dir.file("plain-file/wordlume"));
    EXPECT_TRUE(store.inMemory());
    EXPECT_NE(store.openProblem().find("its folder cannot be created (Not a directory)"), std::string::npos)
        << store.openProblem();
}

TEST_F(StoreOpening, AReadOnlyFileOrFolderIsLeftAsItIs) {
    saveProgress(data());
    {
        wl::test::ReadOnly readOnly(file());
        if (!readOnly.active()) GTEST_SKIP() << "no way to make a file read-only here";
        expectUnusable(data(), "the save file is read-only");
    }
    {
        wl::test::ReadOnly readOnly(data());
        if (!readOnly.active()) GTEST_SKIP() << "no way to make a folder read-only here";
        expectUnusable(data(), "its folder is read-only");
    }
    SqlitePreferenceStore again(data());  // once writable, the progress is there as it was
    EXPECT_EQ(again.getInt("coins"), 345);
}

TEST_F(StoreOpening, AFullDiskAtTheFirstStartKeepsNoHalfMadeStore) {
    fs::create_directories(data());
    // A file size limit of 0 stands in for a full disk (writes fail with EFBIG instead of
    // ENOSPC). In a child, so the limit stays there; it answers through its exit code.
    ASSERT_EQ(wl::test::threadCount(), 1u);  // the child runs code: no other thread may hold a lock
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        setLogEcho(false);
        SqlitePreferenceStore store(data());
        ::_exit(store.inMemory() && store.openProblem().find("the disk reported an error") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (auto& e : fs::recursive_directory_iterator(data())) EXPECT_EQ(fs::file_size(e.path()), 0u) << e.path();  // nothing written
}
