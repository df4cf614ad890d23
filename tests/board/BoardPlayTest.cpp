// Playing a level: placing and taking back tiles, the answer check, the reward and the way to
// the next level, the keyboard.
#include <algorithm>
#include <cmath>

#include "BoardFixture.hpp"
#include "core/GameCache.hpp"
#include "engine/Animator.hpp"
#include "features/QuestCompleteUI.hpp"

using namespace wl;
using namespace wl::test;

TEST_F(BoardFixture, TapFillsLowestFreeSlotAndTapBackFreesIt) {
    GameScene* b = open();
    ASSERT_TRUE(tapLetter("a"));
    ASSERT_TRUE(tapLetter("r"));
    ASSERT_TRUE(tapLetter("m"));
    EXPECT_EQ(b->typedAnswer(), "arm");
    GameCache& cache = GameStateManager::Instance().cache;
    EXPECT_EQ(cache.otherLetters(), (std::vector<std::string>{"a0", "r1", "m2"}));
    AlphabetObject* r = nullptr;
    for (int i = 1; i <= 20; ++i)
        if (tile(i)->spaceRef() == b->currentAlphaSpaces()[1]) r = tile(i);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(engine().tapNode(r->node()));
    EXPECT_EQ(b->currentAlphaSpaces()[1]->occupiedChar(), "");
    EXPECT_FALSE(b->currentAlphaSpaces()[1]->isFilled());
    EXPECT_EQ(b->visiableAlphaSpaces().back(), b->currentAlphaSpaces()[1]);   // appended at the end
    EXPECT_EQ(cache.otherLetters(), (std::vector<std::string>{"a0", "m2"}));
    ASSERT_TRUE(tapLetter("c"));   // still goes to the lowest free slot
    EXPECT_EQ(b->currentAlphaSpaces()[1]->occupiedChar(), "c");
    EXPECT_EQ(played("ButtonClick_01"), 5);
}

TEST_F(BoardFixture, TileMovesWithItsAnimations) {
    open();
    AlphabetObject* a = tile(13);   // the first letter
    ASSERT_TRUE(tap(13));
    EXPECT_EQ(find("alpha13")->animator()->current(), "scaleDown");
    step(0.3f);
    EXPECT_EQ(find("alpha13")->animator()->current(), "scaleUpNNorm");
    Vec2 d = a->node()->worldPosition() - a->spaceRef()->node()->worldPosition();
    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
    ASSERT_TRUE(tap(13));
    EXPECT_EQ(find("alpha13")->animator()->current(), "scaleUp");
    step(0.5f);
    d = a->node()->worldPosition() - a->initialPos();
    EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
    EXPECT_FLOAT_EQ(a->node()->scale().x, 1.0f);   // the clips never drift the tile's size
}

TEST_F(BoardFixture, ATilesHomeIsWhereItSitsOnThePad) {
    open();
    // The home is the tile's place on screen as laid out (not put through the tile's own
    // transform once more), and stays so while the tile is in a slot.
    for (int n : {1, 13, 20}) {
        AlphabetObject* a = tile(n);
        Vec2 home = a->node()->worldPosition();
        ASSERT_GT(std::abs(a->node()->worldTransform().apply(home).x - home.x), 1.0f);
        EXPECT_NEAR(a->intiailPos().x, home.x, 0.01f);
        EXPECT_NEAR(a->intiailPos().y, home.y, 0.01f);
    }
    typeWord("a");
    step(1.0f);
    AlphabetObject* placed = nullptr;
    for (int i = 1; i <= 20; ++i)
        if (tile(i)->spaceRef() == board()->currentAlphaSpaces()[0]) placed = tile(i);
    ASSERT_NE(placed, nullptr);
    EXPECT_GT(std::abs(placed->node()->worldPosition().y - placed->intiailPos().y), 1.0f);
    EXPECT_NEAR(placed->intiailPos().x, placed->initialPos().x, 0.01f);
}

TEST_F(BoardFixture, WrongFullAnswerShowsTryAgainUntilATileLeaves) {
    GameScene* b = open();
    typeWord("armchari");
    EXPECT_EQ(played("Incorrect_01"), 1);
    // The verdict waits for the last tile to land.
    EXPECT_EQ(sprite("imgPlayAreaError"), "playAreaBg");
    step(0.3f);
    EXPECT_EQ(sprite("imgPlayAreaError"), "tryAgain");
    EXPECT_TRUE(find("btnTryAgain")->activeSelf());
    // Another tap while full checks again.
    int before = played("Incorrect_01");
    int freeTile = 0;
    for (int i = 1; i <= 20 && !freeTile; ++i)
        if (!tile(i)->getIsMoved()) freeTile = i;
    ASSERT_TRUE(tap(freeTile));
    EXPECT_EQ(played("Incorrect_01"), before + 1);
    EXPECT_FALSE(tile(freeTile)->getIsMoved());
    AlphabetObject* last = nullptr;
    for (int i = 1; i <= 20; ++i)
        if (tile(i)->spaceRef() == b->currentAlphaSpaces()[7]) last = tile(i);
    ASSERT_NE(last, nullptr);
    engine().tapNode(last->node());
    EXPECT_EQ(sprite("imgPlayAreaError"), "playAreaBg");
    EXPECT_FALSE(find("btnTryAgain")->activeSelf());
    EXPECT_FALSE(b->isQuestComplete);
}

TEST_F(BoardFixture, ResetLettersSendsPlacedButNotExposedTilesHome) {
    GameScene* b = open();
    b->exposeButtonCallback();
    typeWord("ar");
    b->resetAlphabetPositions();
    int inSlots = 0, fixed = 0;
    for (int i = 1; i <= 20; ++i) {
        inSlots += tile(i)->getIsMoved() ? 1 : 0;
        fixed += tile(i)->isFixed() ? 1 : 0;
    }
    EXPECT_EQ(inSlots, 1);
    EXPECT_EQ(fixed, 1);
}

TEST_F(BoardFixture, SolvingLevelOnePaysTwentyThenTheNextPaysTwo) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    typeWord("armchair");
    EXPECT_TRUE(b->isQuestComplete);
    EXPECT_EQ(b->coinOnQuestComplete, 20);
    EXPECT_EQ(coins(), 120);
    EXPECT_EQ(find("coinCount")->text()->text, "+20");
    EXPECT_FALSE(find("awesome")->activeSelf());
    EXPECT_FALSE(find("btnNext")->activeSelf());
    step(0.3f);
    EXPECT_TRUE(find("awesome")->activeSelf());
    EXPECT_TRUE(find("btnNext")->activeSelf());
    EXPECT_EQ(sprite("imgPlayAreaError"), "weldone");
    EXPECT_EQ(gsm.getUserLevel(), "1-2");
    EXPECT_EQ(find("lblLevel")->text()->text, "Lv 1-1");
    EXPECT_EQ(gsm.solveCount(), 1);
    EXPECT_TRUE(gsm.cache.otherLetters().empty());   // the cache starts over with the next level
    EXPECT_EQ(played("Correct_01"), 1);
    EXPECT_EQ(played("LevelUp_01"), 1);
    // Taps do nothing while solved.
    EXPECT_TRUE(tap(1));
    EXPECT_EQ(b->typedAnswer(), "armchair");

    auto* panel = dynamic_cast<QuestCompleteUI*>(engine().screen()->behaviourByClass("QuestCompleteUI"));
    ASSERT_NE(panel, nullptr);
    step(1.1f);   // 1.4 s after the answer
    EXPECT_FALSE(panel->isShowing);
    step(0.2f);
    EXPECT_TRUE(panel->isShowing);

    // Continue: the coin flies, the next level is set up before the coin lands.
    panel->claimButtonClicked();
    step(0.4f + 20 * 0.15f / 3 + 1.0f / 3 + 0.05f);
    EXPECT_FALSE(b->isQuestComplete);
    EXPECT_EQ(b->firstWord(), "taxi");
    // The coin has landed and the counter is counting up to the new balance.
    int shown = std::stoi(find("lblCoins")->text()->text);
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 120);
    step(2.0f);
    EXPECT_EQ(find("lblCoins")->text()->text, "120");
    EXPECT_EQ(engine().screenRoot()->find("flyingCoin"), nullptr);
    EXPECT_GE(played("CoinFly_01"), 2);

    typeWord("taxi");
    EXPECT_EQ(b->coinOnQuestComplete, 2);
    EXPECT_EQ(coins(), 122);
    EXPECT_EQ(gsm.solveCount(), 2);
}

TEST_F(BoardFixture, AnswerCheckIgnoresCase) {
    SetUp(R"({"1":[{"l":"1-1","w":"BurgerKing","i":["b","k"]}]})");
    GameScene* b = open();
    typeWord("BurgerKing");
    EXPECT_TRUE(b->isQuestComplete);
}

TEST_F(BoardFixture, DailyPuzzlePaysTen) {
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.updateCategory(UserInfo::DAILY_CAT);
    gsm.loadCache();
    GameScene* b = open();
    typeWord("sun");
    EXPECT_EQ(b->coinOnQuestComplete, 10);
}

TEST_F(BoardFixture, TheDailyPuzzleKeepsItsAttemptForItsOwnWordOnlyAndTakesTheSettingsButton) {
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.updateCategory(UserInfo::DAILY_CAT);
    gsm.loadCache();
    // An attempt cached for another day's puzzle does not come back.
    gsm.cache.updateWord("sea");
    gsm.cache.letterTapped("s", 0);
    GameScene* b = open();
    EXPECT_EQ(b->typedAnswer(), "");
    EXPECT_EQ(gsm.cache.word(), "sun");
    // Today's attempt does.
    typeWord("su");
    b->loadNextLevel();
    EXPECT_EQ(b->typedAnswer(), "su");
    // No panel follows a solved puzzle, and the settings button is the puzzle's close button:
    // it leaves the puzzle for the player's own category.
    int storedLevel = services().prefs->getInt(GameScene::ZOQ_LEVEL);
    b->showAlertsAfterLevelComplete();
    EXPECT_EQ(services().prefs->getInt(GameScene::ZOQ_LEVEL), storedLevel);
    clearNotBuiltYet();
    b->settingsButtonClicked();
    EXPECT_EQ(gsm.userCategory(), UserInfo::DEF_CAT);
    ASSERT_NE(directory().settings(), nullptr);
    EXPECT_FALSE(directory().settings()->isOpen());

    // A general level's attempt saved for another word does not come back either.
    gsm.updateCategory(UserInfo::DEF_CAT);
    gsm.loadCache();
    gsm.cache.updateWord("moon");
    gsm.cache.letterTapped("a", 0);
    b->loadNextLevel();
    EXPECT_EQ(b->typedAnswer(), "");
    EXPECT_EQ(gsm.cache.word(), "armchair");
}

TEST_F(BoardFixture, KeyboardTypesDeletesAndContinues) {
    GameScene* b = open();
    engine().keyChar(U'A');   // either case
    engine().keyChar(U'r');
    EXPECT_EQ(b->typedAnswer(), "ar");
    engine().key(Engine::Key::Backspace);
    EXPECT_EQ(b->typedAnswer(), "a");
    for (char c : std::string("rmchair")) engine().keyChar(char32_t(c));
    EXPECT_TRUE(b->isQuestComplete);
    step(1.6f);
    engine().key(Engine::Key::Enter);
    step(2.0f);
    EXPECT_EQ(b->firstWord(), "taxi");
}

TEST_F(BoardFixture, ScreenGoingAwayClearsItsPointerAndKeys) {
    open();
    ASSERT_NE(GameScene::instance, nullptr);
    engine().reset();
    EXPECT_EQ(GameScene::instance, nullptr);
    EXPECT_FALSE(engine().onKeyChar);
}

// The coin flight after "continue": the coin leaves 0.4 s later and lands 1 s after that; the next
// level is set up a third of (coins x 0.15 + 1) s after it left, and the reward panel goes away
// after the whole of that time.
TEST_F(BoardFixture, CoinFlightKeepsItsTimesForEveryReward) {
    GameScene* b = open();
    for (int reward : {2, 10, 20}) {
        SCOPED_TRACE(std::to_string(reward) + " coins");
        typeWord(b->firstWord() + b->secondWord());
        ASSERT_TRUE(b->isQuestComplete);
        step(1.6f);
        b->coinOnQuestComplete = reward;   // as a bonus video would leave it
        const float eps = 0.05f, t = reward * 0.15f + 1.0f;
        const float leaves = 0.4f, lands = leaves + 1.0f, setUp = leaves + t / 3, panelGone = leaves + t;
        std::string solvedWord = b->firstWord();
        std::string shownBefore = find("lblCoins")->text()->text;
        find("QuestCompleteUI")->getBehaviour<QuestCompleteUI>()->claimButtonClicked();
        std::vector<float> samples;
        for (float at : {leaves, lands, setUp, panelGone}) {
            samples.push_back(at - eps);
            samples.push_back(at + eps);
        }
        std::sort(samples.begin(), samples.end());
        float now = 0;
        for (float at : samples) {
            step(at - now);
            now = at;
            SCOPED_TRACE("at " + std::to_string(at) + " s");
            EXPECT_EQ(find("flyingCoin") != nullptr, at > leaves && at < lands);
            EXPECT_EQ(b->firstWord() != solvedWord, at > setUp);
            EXPECT_EQ(find("questComplete")->activeSelf(), at < panelGone);
            // The counter holds the old balance until the coin lands.
            if (at < lands) {
                EXPECT_EQ(find("lblCoins")->text()->text, shownBefore);
            }
        }
        step(0.5f);   // it has counted up
        EXPECT_EQ(find("lblCoins")->text()->text, std::to_string(coins()));
        step(3.0f);
    }
}
