#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "core/AppMacros.hpp"
#include "core/ZOQAlert.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "engine/Log.hpp"

using namespace wl;
using AlertsAndSounds = wl::test::CoreTest;

TEST_F(AlertsAndSounds, AlertButtonsRunOnlyTheirOwnCallback) {
    int ok = 0, cancel = 0;
    clearRecentLogLines();
    ZOQAlert::showAlertWith("", "Skip it?", AppMacros::TXT_YES, AppMacros::TXT_NO, [&] { ++ok; }, [&] { ++cancel; });
    ASSERT_EQ(fakes.dialogs.openCount(), 1u);
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(fakes.dialogs.top()->message, "Skip it?");
    bool loggedLine = false;
    for (auto& l : recentLogLines()) loggedLine |= l.find("showAlertWith-Skip it?-") != std::string::npos;
    EXPECT_TRUE(loggedLine);
    fakes.dialogs.press(1);
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(fakes.dialogs.openCount(), 0u);

    ZOQAlert::showAlertWith("", "Done", AppMacros::OK, "", [&] { ++ok; });
    EXPECT_EQ(fakes.dialogs.top()->labels(), std::vector<std::string>{"OK"});
    fakes.dialogs.press(0);
    EXPECT_EQ(ok, 1);

    ZOQAlert::showAlertWith("Title", "no callbacks", "OK", "Cancel");
    EXPECT_TRUE(fakes.dialogs.press(1));                      // closes, runs nothing

    ZOQAlert::showAlertWith(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_LEVELS_COMPLETED_MESSAGE, "", "");
    EXPECT_TRUE(fakes.dialogs.top()->buttons.empty());
    EXPECT_EQ(fakes.dialogs.top()->title, "Coming Soon!");
}

TEST_F(AlertsAndSounds, SoundsPlayUnderSoundAndStopWhileMuted) {
    gsm().loadGame();
    ZOQSoundMgr::playSoundWithName(AppMacros::ZOQ_SOUND_CORRECT);
    ZOQSoundMgr::playSoundWithName("Incorrect_01.mp3", &fakes.audio);
    ZOQSoundMgr::playSoundWithName("Beep", &fakes.audio);
    ZOQSoundMgr::playSoundWithName("Beep", nullptr);
    EXPECT_EQ(fakes.audio.played, (std::vector<std::string>{"sound/Correct_01", "sound/Incorrect_01", "sound/Beep"}));
    gsm().setSoundMute(true);
    ZOQSoundMgr::playSoundWithName(AppMacros::ZOQ_SOUND_BTN_CLICK);
    EXPECT_EQ(fakes.audio.played.size(), 3u);
    gsm().setSoundMute(false);
    ZOQSoundMgr::playSoundWithName(AppMacros::ZOQ_SOUND_BTN_CLICK);
    EXPECT_EQ(fakes.audio.played.back(), "sound/ButtonClick_01");
}

TEST(SoundNames, ResourcePathDropsEveryMp3Once) {
    struct Case { const char* name; const char* path; };
    for (auto c : {Case{"Correct_01.mp3", "sound/Correct_01"}, Case{"Beep", "sound/Beep"}, Case{"", "sound/"},
                   Case{"a.mp3.mp3", "sound/a"}, Case{"x.mp3y", "sound/xy"},
                   Case{"a.m.mp3p3", "sound/a.mp3"},     // what the removal joins is a name, not another ".mp3"
                   Case{"song.MP3", "sound/song.MP3"}}) {
        EXPECT_EQ(ZOQSoundMgr::resourceFor(c.name), c.path) << c.name;
    }
}
