#pragma once
// A small screen holding one panel built from its layout template, a board that records what the
// panel asked of it, and the game's progress on the test catalogue.
#include <string>
#include <vector>

#include "core/CoreFixture.hpp"
#include "engine/Engine.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "support/GameWiring.hpp"

namespace wl::test {

class RecordingBoard : public BoardLink {
public:
    void exposeButtonCallback() override { calls.push_back("exposeButtonCallback"); }
    void removeLetterCallback(bool free) override { calls.push_back(std::string("removeLetterCallback(") + b(free) + ")"); }
    void solveButtonCallback(bool free) override { calls.push_back(std::string("solveButtonCallback(") + b(free) + ")"); }
    void showFirstPicture(bool d) override { calls.push_back(std::string("showFirstPicture(") + b(d) + ")"); }
    void showSecondPicture(bool d) override { calls.push_back(std::string("showSecondPicture(") + b(d) + ")"); }
    void getCoinButonCallback() override { calls.push_back("getCoinButonCallback"); }
    int32_t questCompleteCoins() const override { return coins; }
    void setQuestCompleteCoins(int32_t c) override { coins = c; }
    void awardCoinNLoadNextLevel() override { calls.push_back("awardCoinNLoadNextLevel(" + std::to_string(coins) + ")"); }
    void upDateCoinsOnScreen() override { calls.push_back("upDateCoinsOnScreen"); }
    void loadNextLevel() override { calls.push_back("loadNextLevel"); }
    void setShouldShowQuestUI(bool v) override { calls.push_back(std::string("setShouldShowQuestUI(") + b(v) + ")"); }
    void resetAlphabetPositions() override { calls.push_back("resetAlphabetPositions"); }
    void toggleSocialButton(bool show) override { calls.push_back(std::string("toggleSocialButton(") + b(show) + ")"); }
    void teasureBoxButtonClicked() override { calls.push_back("teasureBoxButtonClicked"); }

    std::vector<std::string> calls;
    int32_t coins = 0;

private:
    static const char* b(bool v) { return v ? "true" : "false"; }
};

class PanelTest : public CoreTest {
protected:
    PanelTest() {
        engine().reset();
        ads.alsoInto = &events;
        directory().setAdvertising(&ads);
        listening.push_back(gameEvents().listen<ScreenShown>([this](const ScreenShown& e) { events.push_back(e.screen); }));
        listening.push_back(gameEvents().listen<LevelCompleteShown>([this](const LevelCompleteShown&) { events.push_back("UI_QC"); }));
        listening.push_back(gameEvents().listen<LevelCompleteClaimed>([this](const LevelCompleteClaimed&) { events.push_back("QC_CLAIM"); }));
        loadCatalogue();
        gsm().createDefaultGameState();
    }
    ~PanelTest() override {
        directory().setAdvertising(nullptr);
        engine().reset();
    }
    // Builds the panel's template under the screen's root and returns its object.
    Node* addPanel(const std::string& templateName) {
        return scene.root()->addChild(engine().buildNode({{"template", templateName}}));
    }
    void step(float seconds) {
        int frames = int(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            engine().tweens().update(1.0f / 60.0f);
            scene.update(1.0f / 60.0f);
        }
    }
    bool visible(const std::string& name) {
        Node* n = scene.root()->find(name);
        return n && n->activeInHierarchy();
    }
    std::string text(const std::string& name) {
        Node* n = scene.root()->find(name);
        return n && n->text() ? n->text()->text : std::string("<none>");
    }
    std::vector<std::string> sounds() const { return fakes.audio.played; }

    Scene scene{"GameScene"};
    RecordingBoard board;
    // What the panel sent and what it asked of the adverts, in order.
    std::vector<std::string> events;
    RecordingAdvertising ads;
    std::vector<EventBus::Listening> listening;
};

} // namespace wl::test
