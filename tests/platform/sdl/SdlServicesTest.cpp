// The desktop system services and sound names, as the headless runner has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlSystem.hpp"

namespace wl {
namespace {

namespace fs = std::filesystem;

// The scheme is compared without regard to case, and something must follow it. Addresses with a
// space or a line break are refused as a whole, not cut at that point.
TEST(SdlSystem, OpensOnlyWebMailAndSoftwareCentreLinks) {
    const struct {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com/page?q=1", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Hi%20there", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"https://example.com/\n--option", false},
        {"https://example.com/a b", false},
        {"", false},
        {"appstream://org.gnome.Mines", true},
        {"appstream://", false},
        {"appstream://org.gnome.Mines\n--x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(SdlSystem, FindsTheDesktopEntryThatHandlesAScheme) {
    fs::path home = fs::temp_directory_path() / ("wl-schemes-" + std::to_string(::getpid()));
    fs::create_directories(home / "applications" / "vendor");
    // The values are copied into strings at once, because the setenv calls below may invalidate
    // what getenv returned.
    std::string oldHome = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string oldDirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "";
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (home / "none").c_str(), 1);
    // Both variables now point into the test's folder, so the desktop entries installed on the
    // machine cannot affect the answer.
    EXPECT_FALSE(desktopHandlesScheme("appstream"));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next lookup. It lies in a subfolder, which the search must enter too.
    std::ofstream(home / "applications" / "vendor" / "centre.desktop")
        << "[Desktop Entry]\nName=Centre\nMimeType=application/x-thing;x-scheme-handler/appstream;\n";
    // The same question was answered with no a moment ago, so an earlier miss must not be
    // remembered. The handler is second in the MimeType list, so the entries have to be looked at
    // one by one.
    EXPECT_TRUE(desktopHandlesScheme("appstream"));
    EXPECT_FALSE(desktopHandlesScheme("apt"));
    ::setenv("XDG_DATA_HOME", oldHome.c_str(), 1);
    ::setenv("XDG_DATA_DIRS", oldDirs.c_str(), 1);
    // A variable that did not exist before is removed again instead of being left behind as an
    // empty one.
    if (oldHome.empty()) ::unsetenv("XDG_DATA_HOME");
    if (oldDirs.empty()) ::unsetenv("XDG_DATA_DIRS");
    fs::remove_all(home);
}

// The slashes stay, as they separate folders. Encoding goes byte by byte, so the two UTF-8 bytes
// of one accented letter become %C3%A9, and a # or ? in a file name cannot start a fragment or a
// query.
TEST(SdlSystem, FileUrlsArePercentEncoded) {
    EXPECT_EQ(fileUrl("/tmp/shot.png"), "file:///tmp/shot.png");
    EXPECT_EQ(fileUrl("/tmp/my shot#1?.png"), "file:///tmp/my%20shot%231%3F.png");
    EXPECT_EQ(fileUrl("/tmp/caf\xc3\xa9;$(x).png"), "file:///tmp/caf%C3%A9%3B%24%28x%29.png");
}

class HeadlessSystem : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        clearRecentLogLines();
        fs::create_directories(dir);
    }
    void TearDown() override {
        setLogEcho(true);
        fs::remove_all(dir);
    }
    bool logged(const std::string& part) {
        for (auto& l : recentLogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Members are built in the order they are declared, and system takes its folder from dir, so
    // dir has to stay above it.
    fs::path dir = fs::temp_directory_path() / ("wl-system-" + std::to_string(::getpid()));
    int captures = 0;
    // The callback stands in for the screenshot: it counts the calls and reports success, since
    // the count is above 0 after the increment.
    SdlSystem system{true, dir.string(), [this](const std::string&) { return ++captures > 0; }};
};

TEST_F(HeadlessSystem, RecordsWhatItWouldOpenAndOpensNothing) {
    EXPECT_TRUE(system.openUrl("https://example.com/"));
    EXPECT_EQ(system.lastOpenedUrl(), "https://example.com/");
    EXPECT_TRUE(logged("would open https://example.com/"));

    EXPECT_FALSE(system.openUrl("file:///etc/passwd"));
    EXPECT_TRUE(logged("Refused"));
    // A refused address must leave no line that says it would be opened, besides the line about
    // the refusal.
    EXPECT_FALSE(logged("would open file:///etc/passwd"));

    std::string file = (dir / "a picture.png").string();
    std::ofstream(file) << "x";
    EXPECT_TRUE(system.shareFile(file, "caption"));
    // The expected address uses the canonical path, because the temporary folder may itself be
    // reached through a symbolic link. The space in the name checks the encoding on the way.
    EXPECT_EQ(system.lastOpenedUrl(), fileUrl(fs::canonical(file).string()));
    // The list has the accepted addresses in order, without the refused one, and taking it empties
    // it.
    EXPECT_EQ(system.takeRecorded(), (std::vector<std::string>{"https://example.com/", fileUrl(fs::canonical(file).string())}));
    EXPECT_TRUE(system.takeRecorded().empty());

    // The lines from the successful calls above contain the same words, so they have to go before
    // the last check.
    clearRecentLogLines();
    EXPECT_FALSE(system.shareFile((dir / "missing.png").string(), ""));
    EXPECT_FALSE(system.shareFile(dir.string(), ""));   // a folder is not a file to share
    EXPECT_FALSE(logged("would open"));
}

TEST_F(HeadlessSystem, DescribesTheGameAndTheDevice) {
    EXPECT_EQ(system.productName(), "Wordlume");
    EXPECT_FALSE(system.version().empty());
    EXPECT_FALSE(system.deviceModel().empty());
    EXPECT_FALSE(system.operatingSystem().empty());
    EXPECT_EQ(system.dataFolder(), dir.string());
    std::string cache = system.temporaryCacheFolder();
    EXPECT_EQ(cache, (dir / "cache").string());
    // Asking for the cache folder also creates it, as the fixture made nothing but its parent.
    EXPECT_TRUE(fs::is_directory(cache));
    EXPECT_TRUE(system.captureScreen("x.png"));
    EXPECT_EQ(captures, 1);
}

TEST_F(HeadlessSystem, TheActivityIndicatorIsTheGamesSpinner) {
    system.showActivityIndicator();
    EXPECT_TRUE(system.isActivityIndicatorShown());
    EXPECT_TRUE(DialogLayer::instance().spinnerShown());
    system.hideActivityIndicator();
    EXPECT_FALSE(system.isActivityIndicatorShown());
    // The spinner belongs to the dialog layer shared by the whole process, so the engine is reset
    // for the tests that follow.
    engine().reset();
}

// The folder and the last extension are cut off, so "sound/a.b.ogg" keeps its inner dot and
// becomes "a.b". A name without an extension stays whole.
TEST(Sounds, ResourceNamesMapToDefinitionNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"sound/ButtonClick_01.mp3", "ButtonClick_01"},
        {"sound/coin", "coin"},
        {"wrong.wav", "wrong"},
        {"sound/a.b.ogg", "a.b"},
        {"sound/", ""},
    };
    for (auto& [resource, name] : cases) EXPECT_EQ(soundNameOf(resource), name) << resource;
}

TEST(Sounds, TheHeadlessRunnerCountsWhatWouldPlay) {
    CountingAudio audio;
    audio.playSound("sound/coin.mp3");
    audio.playSound("sound/wrong.mp3");
    audio.playSound("sound/coin.mp3");
    EXPECT_EQ(audio.count("sound/coin.mp3"), 2u);
    EXPECT_EQ(audio.played().back(), "sound/coin.mp3");
    audio.clear();
    EXPECT_TRUE(audio.played().empty());
}

TEST(Sounds, TheGamesSoundsPlayOnADevice) {
    setLogEcho(false);
    clearRecentLogLines();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudio audio;
        // SDL's dummy driver needs no hardware, so this works on a machine without a sound card.
        ASSERT_TRUE(audio.open());
        // Asked for before its turn, a sound is made on the spot.
        audio.playSound("sound/LettersAppear_01");
        EXPECT_EQ(audio.soundCount(), 1u);
        // Each step does a slice of the work and returns true while some is left. The limit of
        // 1000 keeps a step that never finishes from hanging the test; preparing() below then
        // reports it.
        for (int slices = 0; audio.step(2.0) && slices < 1000; ++slices) {}
        EXPECT_FALSE(audio.preparing());
        EXPECT_GT(audio.soundCount(), 3u);
        audio.playSound("sound/ButtonClick_01.mp3");
        audio.playSound("sound/no-such-sound.mp3");
        audio.playSound("sound/no-such-sound.mp3");
    }
    int unknown = 0, clicks = 0;
    for (auto& l : recentLogLines()) {
        unknown += l.find("no-such-sound") != std::string::npos;
        clicks += l.find("ButtonClick_01") != std::string::npos;
    }
    // The unknown sound was asked for twice, so one line shows that the warning is not repeated.
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(clicks, 0);
    // The sound made ahead of its turn must not be reported either, neither when it was asked for
    // nor when the later steps reached it.
    for (auto& l : recentLogLines()) EXPECT_EQ(l.find("LettersAppear_01"), std::string::npos) << l;
    setLogEcho(true);
}

TEST(Sounds, WithoutADeviceTheGameIsSilent) {
    setLogEcho(false);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudio audio;
        // Opening fails without an exception, and the object can still be used: playSound has to
        // accept calls while no device is open.
        EXPECT_FALSE(audio.open());
        audio.playSound("sound/coin.mp3");   // nothing happens, nothing breaks
        EXPECT_FALSE(audio.isOpen());
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    setLogEcho(true);
}

} // namespace
} // namespace wl
