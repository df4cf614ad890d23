#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "core/GameCache.hpp"
#include "core/ZOQUtill.hpp"

using namespace wl;
using LevelCache = wl::test::CoreTest;

namespace {
using Strings = std::vector<std::string>;
}

TEST_F(LevelCache, RecordsPlacementsAndHintsPerCategory) {
    GameCache general(0);
    general.letterTapped("E", 2);
    general.letterTapped("E", 4);
    general.letterTapped("A", 12);
    EXPECT_EQ(stored("othrlisttt0"), "E2,E4,A12");
    general.letterRemoved("E", 4);
    EXPECT_EQ(general.otherLetters(), (Strings{"E2", "A12"}));
    general.letterRemoved("E", 1);            // no such entry: nothing changes, nothing saved
    general.letterRemoved("A", 1);            // "A12" is slot 12, not slot 1
    EXPECT_EQ(general.otherLetters(), (Strings{"E2", "A12"}));
    general.letterExposed("r", 0);
    general.addRandomLetters({"q", "z", "x"});
    general.updateWord("armchair");
    general.firstPicHintUsed();
    general.solveLtrUsed();

    GameCache kids(1);
    kids.letterExposed("c", 0);
    EXPECT_EQ(stored("ellisttt1"), "c0");

    auto back = GameCache::loadCategoryData(0);
    EXPECT_EQ(back.otherLetters(), (Strings{"E2", "A12"}));
    EXPECT_EQ(back.exposeLetters(), Strings{"r0"});
    EXPECT_EQ(back.randomLetters(), (Strings{"q", "z", "x"}));
    EXPECT_EQ(back.word(), "armchair");
    EXPECT_TRUE(back.hintFPicUsed());
    EXPECT_TRUE(back.hintSolveUsed());
    EXPECT_FALSE(back.hintSPicUsed());
    EXPECT_EQ(back.categoryId(), 0);
    EXPECT_EQ(stored("hfpiccc0"), "1");
    EXPECT_EQ(GameCache::loadCategoryData(1).exposeLetters(), Strings{"c0"});

    back.letterRemoved("A", 12);
    EXPECT_EQ(GameCache::loadCategoryData(0).otherLetters(), Strings{"E2"});
}

TEST_F(LevelCache, ResetSavesTheClearedStateInOrder) {
    GameCache c(3);
    c.letterTapped("B", 1);
    c.exposeLtrUsed();
    fakes.prefs.clearWriteLog();
    c.resetData();
    EXPECT_EQ(fakes.prefs.writeLog(), (Strings{"rndwordttt3", "othrlisttt3", "ellisttt3", "hsolvee3", "hremvoo3",
                                               "hexpoo3", "hspiccc3", "hfpiccc3", "rndllisttt3"}));
    auto back = GameCache::loadCategoryData(3);
    EXPECT_TRUE(back.otherLetters().empty());
    EXPECT_FALSE(back.hintExposeUsed());
    EXPECT_EQ(back.word(), "");
    EXPECT_EQ(stored("hexpoo3"), "0");
}

TEST_F(LevelCache, OddStoredEntriesNeverMatchOrCrash) {
    ZOQUtill::saveEncryptedValue("othrlisttt0", "A,,B7x,C99999999999,D3");
    ZOQUtill::saveEncryptedValue("hsolvee0", "yes");
    auto c = GameCache::loadCategoryData(0);
    EXPECT_FALSE(c.hintSolveUsed());
    c.letterRemoved("A", 0);
    c.letterRemoved("", 3);
    c.letterRemoved("C", -1);
    EXPECT_EQ(c.otherLetters().size(), 5u);
    c.letterRemoved("D", 3);
    EXPECT_EQ(c.otherLetters(), (Strings{"A", "", "B7x", "C99999999999"}));
}

TEST_F(LevelCache, SolvedFreeNeedsTwoPicturesAndBothFlags) {
    loadCatalogue();
    gsm().loadGame();                         // general "1-1": two pictures
    auto& c = gsm().cache;
    c.firstPicHintUsed();
    EXPECT_FALSE(c.isSolvedFree());
    c.secondPicHintUsed();
    EXPECT_TRUE(c.isSolvedFree());
    ZOQUtill::saveEncryptedValue("slvalue", "4");   // "1-4" has one picture
    auto& g = restart();
    g.cache.firstPicHintUsed();
    g.cache.secondPicHintUsed();
    EXPECT_FALSE(g.cache.isSolvedFree());
}
