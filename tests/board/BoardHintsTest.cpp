// The hints on the board: free first use, prices, the coins menu when short, the level cache,
// and the cases where a hint must not charge for nothing or leave a wrong answer shown.
#include "BoardFixture.hpp"
#include "board/imageHint.hpp"
#include "core/GameCache.hpp"
#include "core/GameEvents.hpp"
#include "features/HintMenu.hpp"
#include "features/QuestCompleteUI.hpp"

using namespace wl;
using namespace wl::test;

TEST_F(BoardFixture, ExposeIsFreeOnceThenCostsTwentyAndFixesItsTile) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    int reports = 0;
    auto paid = gameEvents().listen<HintPaidFor>([&](const HintPaidFor& e) { reports += e.hint == Hint::ExposeLetter; });
    b->exposeButtonCallback();
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(gsm.isFreeExposeUsed());
    EXPECT_EQ(reports, 0);
    ASSERT_EQ(gsm.cache.exposeLetters().size(), 1u);
    EXPECT_TRUE(gsm.cache.hintExposeUsed());
    AlphabetObject* fixedTile = nullptr;
    for (int i = 1; i <= 20; ++i)
        if (tile(i)->isFixed()) fixedTile = tile(i);
    ASSERT_NE(fixedTile, nullptr);
    EXPECT_EQ(fixedTile->getCharValue(), b->wordsArray()[size_t(fixedTile->spaceRef()->visiableIndex())]);
    // It shows that it is fixed; the tiles the player places do not.
    step(0.1f);
    auto tintOf = [](AlphabetObject* a) {
        Node* img = a->node()->findChild("image") ? a->node()->findChild("image") : a->node();
        return img->sprite() ? img->sprite()->tint : Color{};
    };
    EXPECT_EQ(tintOf(fixedTile), AlphabetObject::kFixedTint);
    for (int i = 1; i <= 20; ++i) {
        if (tile(i) != fixedTile) {
            EXPECT_EQ(tintOf(tile(i)), (Color{255, 255, 255, 255})) << i;
        }
    }
    // A fixed tile cannot be tapped back.
    size_t sounds = fakes.audio.played.size();
    engine().tapNode(fixedTile->node());
    EXPECT_TRUE(fixedTile->getIsMoved());
    EXPECT_EQ(fakes.audio.played.size(), sounds);

    b->exposeButtonCallback();
    EXPECT_EQ(coins(), 80);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(gsm.cache.exposeLetters().size(), 2u);
    EXPECT_EQ(gsm.solveCount(), 0);
}

TEST_F(BoardFixture, ExposeWithTwoFreeSlotsTakesTheFirstOfTheList) {
    SetUp(R"({"1":[{"l":"1-1","w":"ab","i":["x"]}]})");
    GameScene* b = open();
    b->exposeButtonCallback();
    EXPECT_TRUE(b->currentAlphaSpaces()[0]->isFilled());
    EXPECT_FALSE(b->currentAlphaSpaces()[1]->isFilled());
}

TEST_F(BoardFixture, ShortOfCoinsEveryPaidHintOpensTheCoinsMenuAndChangesNothing) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.freeExposeUsed();
    gsm.freeRemoveUsed();
    gsm.freeSolveUsed();
    gsm.deductCoins(gsm.getCoins() - 10);
    b->exposeButtonCallback();
    b->removeLetterCallback(false);
    b->solveButtonCallback(false);
    b->showFirstPicture(true);
    EXPECT_EQ(coinsMenuOpened(), 4);
    EXPECT_EQ(coins(), 10);
    EXPECT_FALSE(gsm.cache.hintExposeUsed());
    EXPECT_FALSE(gsm.cache.hintRemoveUsed());
    EXPECT_FALSE(gsm.cache.hintSolveUsed());
    EXPECT_FALSE(gsm.cache.hintFPicUsed());
    EXPECT_FALSE(b->isQuestComplete);
    EXPECT_EQ(b->typedAnswer(), "");
    for (int i = 1; i <= 20; ++i) EXPECT_TRUE(tile(i)->isActive());
}

TEST_F(BoardFixture, ExposeNeverChargesForASlotItCannotFill) {
    SetUp(R"({"1":[{"l":"1-1","w":"ab","i":["x"]}]})");
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.freeExposeUsed();
    for (int i = 1; i <= 20; ++i) tile(i)->setCharValue(i == 13 ? "a" : i == 3 ? "b" : "z");
    // The only "b" sits in the first slot: the second slot's letter has no free tile left.
    ASSERT_TRUE(tap(3));
    b->exposeButtonCallback();
    EXPECT_EQ(coins(), 100);
    EXPECT_FALSE(gsm.cache.hintExposeUsed());
    ASSERT_EQ(b->visiableAlphaSpaces().size(), 1u);
    ASSERT_FALSE(fakes.dialogs.shown().empty());
    EXPECT_EQ(fakes.dialogs.shown().back().message, "No character left to expose");
    // Once the "b" is back on the pad the hint works and is paid.
    fakes.dialogs.press(0);
    ASSERT_TRUE(tap(3));
    b->exposeButtonCallback();
    EXPECT_EQ(coins(), 80);
    EXPECT_TRUE(gsm.cache.hintExposeUsed());
}

TEST_F(BoardFixture, RemoveHidesTheDecoysAndComesBackAfterRestart) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    b->removeLetterCallback(false);   // free
    EXPECT_EQ(coins(), 100);
    int visible = 0;
    for (int i = 1; i <= 20; ++i) visible += tile(i)->isActive() ? 1 : 0;
    EXPECT_EQ(visible, 8);
    std::string pad;
    for (int i = 1; i <= 20; ++i)
        if (tile(i)->isActive()) pad += tile(i)->getCharValue();
    std::sort(pad.begin(), pad.end());
    EXPECT_EQ(pad, "aachimrr");
    EXPECT_TRUE(gsm.cache.hintRemoveUsed());
    b->removeLetterCallback(false);   // now paid
    EXPECT_EQ(coins(), 80);

    reopen();
    visible = 0;
    for (int i = 1; i <= 20; ++i) visible += tile(i)->isActive() ? 1 : 0;
    EXPECT_EQ(visible, 8);
    EXPECT_EQ(coins(), 80);   // the restore takes nothing
}

TEST_F(BoardFixture, SolveShowsTheWordEvenOverMisplacedTiles) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    b->exposeButtonCallback();
    typeWord("rmac");              // wrong letters in the first free slots
    b->solveButtonCallback(false); // free the first time
    EXPECT_EQ(coins(), 120);       // the level's reward only
    EXPECT_TRUE(b->isQuestComplete);
    EXPECT_EQ(b->typedAnswer(), "armchair");
    EXPECT_EQ(gsm.solveCount(), 0);
    step(0.5f);
    for (auto* s : b->currentAlphaSpaces()) {
        AlphabetObject* in = nullptr;
        for (int i = 1; i <= 20; ++i)
            if (tile(i)->getIsMoved() && tile(i)->spaceRef() == s) in = tile(i);
        ASSERT_NE(in, nullptr);
        Vec2 d = in->node()->worldPosition() - s->node()->worldPosition();
        EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
    }
}

TEST_F(BoardFixture, AfterItsFreeUseTheSolveCostsSeventy) {
    GameScene* b = open();
    GameStateManager::Instance().freeSolveUsed();
    b->solveButtonCallback(false);
    EXPECT_TRUE(b->isQuestComplete);
    EXPECT_EQ(coins(), 100 - 70 + 20);   // the price, then the first level's reward
}

TEST_F(BoardFixture, SolveIsFreeWhenBothPictureNamesWereBought) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.freeSolveUsed();
    b->showFirstPicture(true);
    b->showSecondPicture(true);
    EXPECT_EQ(coins(), 30);
    EXPECT_TRUE(gsm.cache.isSolvedFree());
    b->solveButtonCallback(false);
    EXPECT_TRUE(b->isQuestComplete);
    EXPECT_EQ(coins(), 50);   // 30 + the first level's 20
}

TEST_F(BoardFixture, PictureNameIsPaidOnceAndRecordedInTheCache) {
    GameScene* b = open();
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.setSolveCount(3);
    b->showSecondPicture(true);
    EXPECT_EQ(coins(), 65);
    EXPECT_TRUE(b->imageRef()[1]->getBehaviour<imageHint>()->isNameShowing());
    EXPECT_TRUE(gsm.cache.hintSPicUsed());
    EXPECT_EQ(gsm.solveCount(), 0);
    gsm.setSolveCount(2);
    b->showSecondPicture(true);   // already shown
    EXPECT_EQ(coins(), 65);
    EXPECT_EQ(gsm.solveCount(), 2);
    b->showFirstPicture(false);   // a free one
    EXPECT_EQ(coins(), 65);
    EXPECT_TRUE(gsm.cache.hintFPicUsed());
}

TEST_F(BoardFixture, TappingAPictureEnlargesItAndTheNextTapShrinksBoth) {
    GameScene* b = open();
    step(1.2f);
    Node* p1 = b->imageRef()[1].get();
    EXPECT_TRUE(engine().tapNode(p1));
    step(0.4f);
    EXPECT_TRUE(b->isShownFullScrren);
    EXPECT_NEAR(p1->pivot().x, 0.83f, 1e-4f);
    EXPECT_FLOAT_EQ(p1->scale().x, 5.0f);
    EXPECT_TRUE(find("darkArea")->activeSelf());
    // The other picture is dimmed with the rest of the screen; the enlarged one is not.
    EXPECT_LT(b->imageRef()[0]->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(p1->alpha(), 1.0f);
    EXPECT_TRUE(engine().tapNode(p1));
    step(0.4f);
    EXPECT_FALSE(b->isShownFullScrren);
    EXPECT_FALSE(find("darkArea")->activeSelf());
    for (auto& r : b->imageRef()) {
        EXPECT_FLOAT_EQ(r->scale().x, 2.5f);
        EXPECT_NEAR(r->pivot().x, 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(r->alpha(), 1.0f);
    }
    // A tile tap also shrinks an enlarged picture.
    engine().tapNode(b->imageRef()[0].get());
    step(0.4f);
    EXPECT_NEAR(b->imageRef()[0]->pivot().x, 0.21f, 1e-4f);
    tap(1);
    EXPECT_FALSE(b->isShownFullScrren);
}

// Once every category is finished the board holds no level to play: either it was never set up
// (the game starts with nothing left), or it stays on the last solved level. No hint may charge
// there, and none may pay the reward or move the level id on a second time.
struct NoLevelLeft : BoardFixture {
    void SetUp() override { BoardFixture::SetUp(R"({"1":[{"l":"1-1","w":"ab","i":["x"]}]})", "{}"); }

    void expectHintsDoNothing(GameScene* b) {
        ASSERT_FALSE(fakes.dialogs.shown().empty());
        ASSERT_EQ(fakes.dialogs.shown().back().title, "Coming Soon!");
        GameStateManager& gsm = GameStateManager::Instance();
        gsm.freeExposeUsed();
        gsm.freeRemoveUsed();
        gsm.freeSolveUsed();
        int64_t before = coins();
        std::string level = gsm.getUserLevel();
        b->hintButtonCallback();
        EXPECT_FALSE(find("HintMenu")->getBehaviour<HintMenu>()->isShowing);
        b->exposeButtonCallback();
        b->removeLetterCallback(false);
        b->solveButtonCallback(false);
        step(2.0f);
        EXPECT_EQ(coins(), before);
        EXPECT_EQ(gsm.getUserLevel(), level);
        EXPECT_FALSE(gsm.cache.hintSolveUsed());
        EXPECT_FALSE(gsm.cache.hintRemoveUsed());
        EXPECT_FALSE(find("QuestCompleteUI")->activeSelf());
    }
};

TEST_F(NoLevelLeft, StartingWithNothingLeftNoHintActs) {
    GameStateManager::Instance().levelUp();
    expectHintsDoNothing(open());
}

TEST_F(NoLevelLeft, AfterTheLastLevelIsSolvedNoHintActs) {
    GameScene* b = open();
    typeWord("ab");
    step(1.6f);
    find("QuestCompleteUI")->getBehaviour<QuestCompleteUI>()->claimButtonClicked();
    step(3.0f);
    expectHintsDoNothing(b);
}

// After the decoys go, the tiles left on the pad close up in one centred row, keep their
// letters, come back to their new places from a slot, and start the next level at the layout's.
TEST_F(BoardFixture, RemovingDecoysClosesTheGapsOnThePad) {
    GameScene* b = open();   // "armchair": eight letters, twelve decoys
    std::vector<std::string> letters;
    for (int i = 1; i <= 20; ++i) letters.push_back(tile(i)->getCharValue());
    b->removeLetterCallback(false);
    step(0.5f);
    std::vector<AlphabetObject*> left;
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(tile(i)->getCharValue(), letters[size_t(i - 1)]);
        if (tile(i)->isActive()) left.push_back(tile(i));
    }
    ASSERT_EQ(left.size(), 8u);
    float pitch = tile(2)->padPlace().x - tile(1)->padPlace().x;
    float middle = (tile(1)->padPlace().x + tile(10)->padPlace().x) / 2;
    for (size_t i = 0; i < left.size(); ++i) {
        Vec2 at = left[i]->node()->worldPosition();
        EXPECT_NEAR(at.y, tile(1)->padPlace().y, 0.01f);
        EXPECT_NEAR(at.x, middle + (float(i) - 3.5f) * pitch, 0.01f);
        EXPECT_NEAR(left[i]->intiailPos().x, at.x, 0.01f);
    }
    // A tile tapped into a slot and back returns to its new place.
    AlphabetObject* last = left.back();
    Vec2 home = last->intiailPos();
    engine().tapNode(last->node());
    step(0.5f);
    ASSERT_TRUE(last->getIsMoved());
    engine().tapNode(last->node());
    step(0.5f);
    EXPECT_NEAR(last->node()->worldPosition().x, home.x, 0.01f);
    // The next level's tiles stand at the layout's places again.
    GameStateManager::Instance().levelUp();
    b->loadNextLevel();
    step(0.5f);
    for (int i = 1; i <= 20; ++i) EXPECT_NEAR(tile(i)->node()->worldPosition().x, tile(i)->padPlace().x, 0.01f) << i;
}
