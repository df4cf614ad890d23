#pragma once
// A live game screen on the fakes: a small level catalogue of its own, a fresh player, and the
// engine's frame loop driven in fixed steps.
#include <gtest/gtest.h>

#include <string>

#include "board/AlphabetObject.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/ThemeController.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQStoreManager.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "support/Fakes.hpp"
#include "support/GameWiring.hpp"

namespace wl::test {

struct BoardFixture : ::testing::Test {
    FakeServices fakes;
    RecordingAdvertising ads;
    // How often the coins menu opened.
    int coinsMenuShown = 0;
    EventBus::Listening coinsMenuListening = gameEvents().listen<ScreenShown>([this](const ScreenShown& e) {
        if (e.screen == "UI_INAPP") ++coinsMenuShown;
    });
    int coinsMenuOpened() const { return coinsMenuShown; }

    // One general main level of three sub-levels, one kids level and one daily puzzle.
    static std::string defaultGeneral() {
        return R"({"1":[{"l":"1-1","w":"arm-chair","i":["arm","chair"]},
                        {"l":"1-2","w":"taxi","i":["taxi"]},
                        {"l":"1-3","w":"BurgerKing","i":["burger","king","crown"],"n":["Burger","King","Crown"]}]})";
    }

    void SetUp() override { SetUp(defaultGeneral()); }

    void SetUp(const std::string& general, const std::string& kids = R"({"1":[{"l":"1-1","w":"cat","i":["cat"]}]})") {
        engine().reset();
        DialogLayer::instance().closeAll();
        clearNotBuiltYet();
        directory().setAdvertising(&ads);
        ZOQRemoteSettings::resetShared();
        ThemeController::resetShared();
        storeData::Texts t;
        t.json = general;
        t.level31to40 = "{}";
        t.kidsData = kids;
        t.logoData = "{}";
        t.dailyPuzzle = R"({"1":[{"l":"1-1","w":"sun","i":["sun"]}]})";
        t.questData = "{}";
        storeData::replaceTexts(t);
        ZOQStoreManager::instance().clear();
        ZOQStoreManager::instance().loadMetaData();
        GameStateManager::resetInstance();
        GameStateManager::Instance().loadGame();   // a fresh store: the default state
        GameStateManager::Instance().isFirstRun = true;
    }

    void TearDown() override {
        engine().reset();
        directory().setAdvertising(nullptr);
        clearNotBuiltYet();
        storeData::replaceTexts(std::nullopt);
        ZOQStoreManager::instance().clear();
        GameStateManager::resetInstance();
        ZOQRemoteSettings::resetShared();
    }

    // Opens the game screen and lets it start.
    GameScene* open() {
        engine().loadScreen("GameScene");
        step(1.0f / 60);
        return GameScene::instance;
    }
    // Closes the screen and opens it again, as a restart of the app would.
    GameScene* reopen() {
        engine().reset();
        GameStateManager::resetInstance();
        GameStateManager::Instance().loadGame();
        GameStateManager::Instance().isFirstRun = false;
        return open();
    }
    void step(float seconds) {
        int frames = std::max(1, int(seconds * 60 + 0.5f));
        for (int i = 0; i < frames; ++i) engine().frame(1.0f / 60);
    }

    GameScene* board() const { return GameScene::instance; }
    Node* find(const std::string& name) const { return engine().screenRoot()->find(name); }
    AlphabetObject* tile(int n) const { return find("alpha" + std::to_string(n))->getBehaviour<AlphabetObject>(); }
    EmptyAlphaSpace* slot(int n) const { return find("alphaSpace" + std::to_string(n))->getBehaviour<EmptyAlphaSpace>(); }
    bool tap(int tileNumber) { return engine().tapNode(find("alpha" + std::to_string(tileNumber))); }
    // Taps the first free pad tile carrying exactly that letter; false when there is none.
    bool tapLetter(const std::string& letter) {
        AlphabetObject* a = board()->findAlphabetObject(letter);
        return a && engine().tapNode(a->node());
    }
    void typeWord(const std::string& word) {
        for (char c : word)
            if (c != '-') {
                ASSERT_TRUE(tapLetter(std::string(1, c))) << "no free tile for " << c;
            }
    }
    std::string padLetters() const {
        std::string s;
        for (int i = 1; i <= 20; ++i) s += tile(i)->getCharValue();
        return s;
    }
    std::vector<std::string> usedSlotNames() const {
        std::vector<std::string> v;
        for (auto* s : board()->currentAlphaSpaces()) v.push_back(s->node()->name());
        return v;
    }
    int64_t coins() const { return GameStateManager::Instance().getCoins(); }
    std::string sprite(const std::string& node) const {
        Node* n = find(node);
        return n && n->sprite() ? n->sprite()->picture : std::string();
    }
    int played(const std::string& soundFile) const {
        int n = 0;
        for (auto& s : fakes.audio.played)
            if (s == "sound/" + soundFile) ++n;
        return n;
    }
};

} // namespace wl::test
