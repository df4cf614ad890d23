// The first level's tutorial on a live game screen: where the hand goes, how fast, and how it
// ends (completed, skipped from its prompt, or by the back key), each time for good.
#include <cmath>

#include "board/BoardFixture.hpp"
#include "features/TutorialManager.hpp"

namespace wl::test {

namespace {

struct TutorialFixture : BoardFixture {
    std::vector<std::string> steps;
    EventBus::Listening stepListening = gameEvents().listen<TutorialProgress>([this](const TutorialProgress& e) {
        static const char* const names[] = {"started", "completed", "skipped", "ended by back key"};
        steps.push_back(names[int(e.step)]);
    });
    TutorialManager* guide() { return find("tutorialMgr")->getBehaviour<TutorialManager>(); }
    Node* hand() { return find("hand"); }
    // The screen opened on a first run: the prompt is up after the screen's delay.
    TutorialManager* opened() {
        open();
        step(1.1f);
        EXPECT_TRUE(find("tutorailAlert")->activeSelf());
        return guide();
    }
    // What the hand points at: the tile's letter, and whether it sits in a slot.
    std::string pointedAt() {
        auto* a = dynamic_cast<AlphabetObject*>(guide()->alpha);
        return a ? a->getCharValue() + (a->getIsMoved() ? "(in slot)" : "") : "-";
    }
    bool pressed(const std::string& label) { return fakes.dialogs.pressLabel(label); }
};

} // namespace

TEST_F(TutorialFixture, TheHandSpellsArmChairWithTheWrongLetterLessonAndCompletesForGood) {
    TutorialManager* t = opened();
    EXPECT_FALSE(hand()->activeSelf());
    ASSERT_TRUE(engine().callOperation("TutorialAlertUI.startTutorial"));
    std::vector<std::string> visited;
    std::string wrong;
    for (int i = 0; i < 10 && t->isShowing; ++i) {
        visited.push_back(pointedAt());
        if (i == 7) wrong = visited.back();
        // The hand travels at most 200 design pixels a second and lands 15 below the tile.
        Vec2 from = hand()->worldPosition();
        step(0.25f);
        Vec2 moved = hand()->worldPosition() - from;
        EXPECT_LE(std::sqrt(moved.x * moved.x + moved.y * moved.y), 200 * 0.25f + 0.5f);
        step(3);
        LetterTile* tile = t->alpha;
        Vec2 target = i == 8 ? tile->newLocation() : tile->intiailPos();
        EXPECT_EQ(hand()->worldPosition().x, target.x);
        EXPECT_EQ(hand()->worldPosition().y, target.y + 15);
        t->onHandClick();
        step(0.4f);
    }
    ASSERT_EQ(visited.size(), 10u);
    EXPECT_NE(wrong.substr(0, 1), "r");
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "r", "m", "c", "h", "a", "i", wrong, wrong + "(in slot)", "r"}));
    EXPECT_TRUE(board()->isQuestComplete);
    EXPECT_FALSE(t->isShowing);
    EXPECT_FALSE(hand()->activeSelf());
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "completed"}));
    ASSERT_NE(fakes.dialogs.top(), nullptr);
    EXPECT_EQ(fakes.dialogs.top()->message, "Congratulation! You have successfully completed the tutorial.Keep Playing!");
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"OK"}));
    // Its OK asks for an interstitial.
    EXPECT_TRUE(pressed("OK"));
    EXPECT_EQ(ads.count("showAd"), 1);
    EXPECT_TRUE(GameStateManager::Instance().isTutorialCompleted());
}

TEST_F(TutorialFixture, SkippingAsksFirstAndThenEndsItForGood) {
    opened();
    ASSERT_TRUE(engine().callOperation("TutorialAlertUI.skipTutorial"));
    EXPECT_EQ(fakes.dialogs.top()->message, "Are you sure you want to skip Tutorial? You won't be able to play tutorial again.");
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"Skip", "No"}));
    // "No": the prompt stays, nothing is stored.
    EXPECT_TRUE(pressed("No"));
    EXPECT_TRUE(find("tutorailAlert")->activeSelf());
    EXPECT_FALSE(GameStateManager::Instance().isTutorialCompleted());
    ASSERT_TRUE(engine().callOperation("TutorialAlertUI.skipTutorial"));
    EXPECT_TRUE(pressed("Skip"));
    EXPECT_FALSE(find("tutorialMgr")->activeSelf());
    EXPECT_TRUE(GameStateManager::Instance().isTutorialCompleted());
    EXPECT_TRUE(GameStateManager::Instance().isTutorialSKipped);
    EXPECT_EQ(steps, (std::vector<std::string>{"skipped"}));
    // A first run again (a fresh install would have no marker): the stored marker keeps it away.
    reopen();
    GameStateManager::Instance().isFirstRun = true;
    engine().reset();
    open();
    step(1.1f);
    EXPECT_FALSE(find("tutorialMgr")->activeSelf());
}

TEST_F(TutorialFixture, TheBackKeyAsksAndNoLeavesTheGuideWhereItWas) {
    TutorialManager* t = opened();
    engine().callOperation("TutorialAlertUI.startTutorial");
    t->onHandClick();
    step(0.4f);
    ASSERT_EQ(pointedAt(), "r");
    EXPECT_TRUE(directory().gameController()->backKeyPressed());
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"Skip", "No"}));
    EXPECT_TRUE(pressed("No"));
    EXPECT_TRUE(t->isShowing);
    EXPECT_EQ(pointedAt(), "r");
    t->onHandClick();
    step(0.4f);
    EXPECT_EQ(pointedAt(), "m");
    EXPECT_TRUE(directory().gameController()->backKeyPressed());
    EXPECT_TRUE(pressed("Skip"));
    EXPECT_FALSE(t->isShowing);
    EXPECT_FALSE(find("tutorialMgr")->activeSelf());
    EXPECT_TRUE(GameStateManager::Instance().isTutorialCompleted());
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "ended by back key"}));
    // The back key is the board's again: it asks whether to quit.
    EXPECT_TRUE(directory().gameController()->backKeyPressed());
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(TutorialFixture, AClickBesideThePromptOrTheGuideNeitherAsksNorEndsIt) {
    TutorialManager* t = opened();
    // Its back key asks first: a click outside its window is no answer.
    EXPECT_FALSE(directory().gameController()->clickOutsidePanels({360, 1200}));
    EXPECT_TRUE(find("tutorailAlert")->activeSelf());
    engine().callOperation("TutorialAlertUI.startTutorial");
    step(0.4f);
    EXPECT_FALSE(directory().gameController()->clickOutsidePanels({360, 60}));
    EXPECT_TRUE(t->isShowing);
    EXPECT_EQ(fakes.dialogs.openCount(), 0u);
    EXPECT_EQ(steps, (std::vector<std::string>{"started"}));
}

TEST_F(TutorialFixture, ALetterWithoutATileEndsTheGuideQuietlyWithoutTheMarker) {
    TutorialManager* t = opened();
    // The player took the "a" tiles themselves before starting.
    ASSERT_TRUE(tapLetter("a"));
    ASSERT_TRUE(tapLetter("a"));
    step(0.5f);
    engine().callOperation("TutorialAlertUI.startTutorial");
    EXPECT_FALSE(t->isShowing);
    EXPECT_FALSE(find("tutorialMgr")->activeSelf());
    EXPECT_FALSE(GameStateManager::Instance().isTutorialCompleted());
    EXPECT_EQ(steps, (std::vector<std::string>{"started"}));
}

} // namespace wl::test
