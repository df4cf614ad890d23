// Every player action reaches the store in one commit, so a kill at any moment leaves either
// all of it or none of it; and the first level's reward follows the player's progress.
#include <functional>

#include "BoardFixture.hpp"
#include "features/HintMenu.hpp"
#include "features/QuestCompleteUI.hpp"

using namespace wl;
using namespace wl::test;

TEST_F(BoardFixture, EveryPlayerActionIsOneCommitAndAKillBeforeItChangesNothing) {
    GameScene* b = open();
    step(1.0f);
    GameStateManager& gsm = GameStateManager::Instance();
    auto* menu = dynamic_cast<HintMenu*>(engine().screen()->behaviourByClass("HintMenu"));
    auto* panel = dynamic_cast<QuestCompleteUI*>(engine().screen()->behaviourByClass("QuestCompleteUI"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(panel, nullptr);
    gsm.addCoins(500);

    // Each step is one player action, except the ones marked as moving on between levels.
    struct Action {
        const char* name;
        std::function<void()> run;
        bool oneAction = true;
    };
    auto claim = [&] {
        step(1.6f);
        panel->claimButtonClicked();
        step(4.0f);
    };
    auto allButOneLetter = [&] {
        for (size_t i = 0; i + 1 < b->wordsArray().size(); ++i)
            if (!b->currentAlphaSpaces()[i]->isFilled()) tapLetter(b->wordsArray()[i]);
    };
    const Action actions[] = {
        {"tap a letter", [&] { tapLetter("a"); }},
        {"tap it back", [&] { tap(13); }},
        {"first picture, free", [&] { menu->showFirstPicture(); }},
        {"second picture, free", [&] { menu->showSecondPicture(); }},
        {"expose, free", [&] { b->exposeButtonCallback(); }},
        {"remove the decoys, free", [&] { b->removeLetterCallback(false); }},
        {"solve, free", [&] { b->solveButtonCallback(false); }},
        {"claim, coin flight and the next level", claim, false},
        {"expose, paid", [&] { b->exposeButtonCallback(); }},
        {"remove the decoys, paid", [&] { b->removeLetterCallback(false); }},
        {"all letters but the last", allButOneLetter, false},
        {"the last letter, solving the level", [&] { tapLetter(b->wordsArray().back()); }},
        {"claim again", claim, false},
        {"first picture, paid", [&] { menu->showFirstPicture(); }},
        {"solve, paid", [&] { b->solveButtonCallback(false); }},
        {"the general levels are done: claim, and the kids category takes over", [&] {
             step(1.6f);
             panel->claimButtonClicked();
             step(0.9f);   // the coin's flight sets up the next board, before the clip after it
         }},
    };
    for (const Action& a : actions) {
        auto before = fakes.prefs.durable();
        fakes.prefs.resetFlushCount();
        a.run();
        EXPECT_EQ(fakes.prefs.values(), fakes.prefs.durable()) << a.name << " left writes unsaved";
        if (!a.oneAction) continue;
        EXPECT_EQ(fakes.prefs.flushCount(), 1) << a.name;
        EXPECT_NE(fakes.prefs.durable(), before) << a.name << " saved nothing";
    }
    EXPECT_EQ(gsm.userCategory(), UserInfo::KID_CAT);
    EXPECT_EQ(b->firstWord(), "cat");
    EXPECT_EQ(coins(), 600 + 20 + 2 + 2 - 20 - 20 - 35 - 70);
}

// The welcome flow of a later start marks the first level done; that must not cost the player
// the first level's reward.
TEST_F(BoardFixture, TheFirstLevelPaysTwentyAfterARestartBeforeItIsSolved) {
    open();
    step(1.0f);
    GameScene* b = reopen();
    step(1.0f);
    EXPECT_TRUE(GameStateManager::Instance().isFirstLevelDone());   // the welcome flow ran
    typeWord("armchair");
    EXPECT_EQ(b->coinOnQuestComplete, 20);
    EXPECT_EQ(coins(), 120);

    // A player who has solved a level before gets 2 for a first level of another category.
    GameStateManager::Instance().updateCategory(UserInfo::KID_CAT);
    GameStateManager::Instance().loadCache();
    b = reopen();
    step(1.0f);
    EXPECT_EQ(GameStateManager::Instance().getUserLevel(), "1-1");
    typeWord("cat");
    EXPECT_EQ(b->coinOnQuestComplete, 2);
}
