// The game screen's controller on the whole game screen: the back key's order, the quit
// question, the reset and share buttons and the capture's file.
#include <gtest/gtest.h>

#include "board/BoardFixture.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "features/GameController.hpp"
#include "features/NotificationHandler.hpp"
#include "services/AnalyticsManager.hpp"

namespace wl::test {

namespace {

std::vector<std::string> eventNames() {
    std::vector<std::string> n;
    for (auto& e : AnalyticsManager::instance().takeEvents()) n.push_back(e.name);
    return n;
}

TEST(GameControllerPhoto, TheFileNameKeepsOnlyTheLevelIdsOwnCharacters) {
    struct Case { std::string level, file; };
    for (const Case& c : {Case{"3-2", "/c/3-2.png"}, Case{"12-10", "/c/12-10.png"}, Case{"../../etc/passwd", "/c/etcpasswd.png"},
                          Case{"1-1\n/x y", "/c/1-1xy.png"}, Case{"Zoë", "/c/Zo.png"}, Case{"", "/c/level.png"},
                          Case{"/..", "/c/level.png"}})
        EXPECT_EQ(GameController::photoPath("/c", c.level), c.file) << c.level;
}

TEST_F(BoardFixture, WithSettingsOverTheMenuTheBackKeyClosesTheMenuThenTheSettingsThenAsksToQuit) {
    GameStateManager::Instance().markTutorialDone();   // a player past the tutorial
    open();
    directory().settings()->showWithAni();
    step(0.5f);
    directory().menu()->showWithAnimation(false);
    step(0.5f);
    ASSERT_TRUE(directory().settings()->isOpen() && directory().menu()->isOpen());
    EXPECT_TRUE(GameController::shared->backKeyPressed());
    step(0.5f);
    EXPECT_FALSE(directory().menu()->isOpen());
    EXPECT_TRUE(directory().settings()->isOpen());
    EXPECT_TRUE(GameController::shared->backKeyPressed());
    step(0.5f);
    EXPECT_FALSE(directory().settings()->isOpen());
    EXPECT_EQ(fakes.dialogs.openCount(), 0u);
    EXPECT_TRUE(GameController::shared->backKeyPressed());
    ASSERT_NE(fakes.dialogs.top(), nullptr);
    EXPECT_EQ(fakes.dialogs.top()->message, "Are you sure you want to exit Wordlume?");
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"Yes", "No"}));
    fakes.dialogs.pressLabel("No");
    EXPECT_FALSE(engine().quitRequested());
    // "Yes": the notifications are scheduled, then the game ends.
    NotificationHandler::_today() = DateTime::fromFields(2026, 3, 2, 0, 0, 0, 60);
    EXPECT_TRUE(fakes.notifications.scheduled().empty());
    EXPECT_TRUE(GameController::shared->backKeyPressed());
    fakes.dialogs.pressLabel("Yes");
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_FALSE(fakes.notifications.scheduled().empty());
    NotificationHandler::_today() = std::nullopt;
}

TEST_F(BoardFixture, AClickOutsideEveryOpenWindowClosesWhatTheBackKeyClosesFirst) {
    GameStateManager::Instance().markTutorialDone();
    open();
    GameController& c = *GameController::shared;
    // The settings' window spans x 50..670, y 225..1055; the menu's x 28..692, y 75..1205.
    const Vec2 onSettings{360, 640}, onMenuOnly{360, 1150}, outside{10, 640};
    directory().settings()->showWithAni();
    EXPECT_FALSE(c.clickOutsidePanels(outside)) << "a click while the window still opens keeps it";
    step(0.5f);
    directory().menu()->showWithAnimation(false);
    step(0.5f);
    ASSERT_TRUE(directory().settings()->isOpen() && directory().menu()->isOpen());
    for (Vec2 p : {onSettings, onMenuOnly}) {
        EXPECT_FALSE(c.clickOutsidePanels(p)) << "on a window at " << p.x << ", " << p.y;
        EXPECT_TRUE(directory().settings()->isOpen() && directory().menu()->isOpen());
    }
    // Outside both: the menu goes first, as with the back key, then the settings.
    EXPECT_TRUE(c.clickOutsidePanels(outside));
    step(0.5f);
    EXPECT_FALSE(directory().menu()->isOpen());
    EXPECT_TRUE(directory().settings()->isOpen());
    EXPECT_FALSE(c.clickOutsidePanels(onSettings));
    EXPECT_TRUE(c.clickOutsidePanels(onMenuOnly)) << "the menu's window has gone";
    step(0.5f);
    EXPECT_FALSE(directory().settings()->isOpen());
    // With nothing open a click outside asks nothing, unlike the back key.
    EXPECT_FALSE(c.clickOutsidePanels(outside));
    EXPECT_EQ(fakes.dialogs.openCount(), 0u);
}

TEST_F(BoardFixture, SharingTwiceOnALevelReplacesItsOnePictureAndHandsItOverEachTime) {
    fakes.system.tempFolder = "/cache";
    open();
    AnalyticsManager::instance().takeEvents();
    ASSERT_NE(GameController::shared, nullptr);
    GameController::shared->sharePhoto();
    EXPECT_TRUE(fakes.system.captures.empty()) << "the capture waits for the end of the frame";
    step(1.0f / 60);
    GameController::shared->sharePhoto();
    step(1.0f / 60);
    EXPECT_EQ(fakes.system.captures, (std::vector<std::string>{"/cache/1-1.png", "/cache/1-1.png"}));
    ASSERT_EQ(fakes.system.sharedFiles.size(), 2u);
    EXPECT_EQ(fakes.system.sharedFiles[1].first, "/cache/1-1.png");
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"ShareBtn", "ShareBtn"}));

    // A capture that failed hands nothing over.
    fakes.system.captureResult = false;
    GameController::shared->sharePhoto();
    step(1.0f / 60);
    EXPECT_EQ(fakes.system.sharedFiles.size(), 2u);
}

TEST_F(BoardFixture, TheResetButtonSendsThePlacedLettersHomeAndIsLogged) {
    open();
    typeWord("arm");
    AnalyticsManager::instance().takeEvents();
    ASSERT_EQ(board()->currentAlphaSpaces().size(), 8u);
    GameController::shared->resetAlphabets();
    step(1.0f);
    for (auto* s : board()->currentAlphaSpaces()) EXPECT_FALSE(s->isOccupied()) << s->node()->name();
    EXPECT_EQ(eventNames(), std::vector<std::string>{"ResetBtn"});
}

} // namespace

} // namespace wl::test
