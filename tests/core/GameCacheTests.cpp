#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "core/GameCache.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Log.hpp"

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

namespace {

// A level cache as a store holds it: decoded texts (saved in their encoding), or raw stored
// texts for values that are not in it.
struct FitCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> saved, raw;
    std::string answer;
    bool dropped;
    Strings placed, exposed;   // the lists afterwards, in memory and in the store
};

} // namespace

TEST_F(LevelCache, AnAttemptComesBackOnlyForItsOwnAnswerAndWhenItCanBeRead) {
    const std::vector<std::pair<std::string, std::string>> armchair = {
        {"rndwordttt0", "armchair"}, {"rndllisttt0", "q,z,x,w,v,u,t,s,p,o,n,l"}, {"othrlisttt0", "a0,q5"},
        {"ellisttt0", "r1"}, {"hexpoo0", "1"}, {"hremvoo0", "0"}};
    auto with = [&](std::vector<std::pair<std::string, std::string>> changes) {
        auto kv = armchair;
        for (auto& [k, v] : changes)
            for (auto& e : kv)
                if (e.first == k) e.second = v;
        return kv;
    };
    const FitCase cases[] = {
        {"the same answer", armchair, {}, "armchair", false, {"a0", "q5"}, {"r1"}},
        // A letter the pad does not carry cannot come back, and is kept as it was (restoring skips it).
        {"a letter not on the pad", with({{"othrlisttt0", "k0"}}), {}, "armchair", false, {"k0"}, {"r1"}},
        {"another word", with({{"rndwordttt0", "sofa"}}), {}, "armchair", true, {}, {}},
        {"another word of the same letters", with({{"rndwordttt0", "chairarm"}}), {}, "armchair", true, {}, {}},
        {"letters but no word", with({{"rndwordttt0", ""}}), {}, "armchair", true, {}, {}},
        {"a placed entry without its slot", with({{"othrlisttt0", "a0,r"}}), {}, "armchair", true, {}, {}},
        {"an exposed entry that is no slot number", with({{"ellisttt0", "r1x"}}), {}, "armchair", true, {}, {}},
        {"a slot number beyond any number", with({{"othrlisttt0", "a99999999999"}}), {}, "armchair", true, {}, {}},
        {"an empty entry", with({{"othrlisttt0", "a0,,q5"}}), {}, "armchair", true, {}, {}},
        {"a decoy of two letters", with({{"rndllisttt0", "q,z,x,w,v,u,t,s,p,o,n,ll"}}), {}, "armchair", true, {}, {}},
        // Set-up draws decoys until the pad is full: more would push this answer's own letters
        // off the pad (for the remove hint to hide), fewer would leave tiles with old letters.
        {"a decoy too many", with({{"rndllisttt0", "q,z,x,w,v,u,t,s,p,o,n,l,a"}}), {}, "armchair", true, {}, {}},
        {"a decoy too few", with({{"rndllisttt0", "q,z,x,w,v,u,t,s,p,o,n"}}), {}, "armchair", true, {}, {}},
        {"no decoys drawn yet", with({{"rndllisttt0", ""}}), {}, "armchair", false, {"a0", "q5"}, {"r1"}},
        {"a stored value not in its encoding", armchair, {{"othrlisttt0", "not base64!"}}, "armchair", true, {}, {}},
        // The answer check ignores case: the attempt is the same level's, and its letters take the
        // case the pad now carries them in, so they come back and can be taken back.
        {"capitals gone from the answer", with({{"rndwordttt0", "ArmChair"}, {"othrlisttt0", "A0,C3,q5"}, {"ellisttt0", "R1"}}),
         {}, "armchair", false, {"a0", "c3", "q5"}, {"r1"}},
        // "ArmChair" still has a lower-case a, so a0 keeps its letter (any a is right in slot 0).
        {"capitals come into the answer", with({{"othrlisttt0", "a0,c3,h4"}}), {}, "ArmChair", false, {"a0", "C3", "h4"}, {"r1"}},
        // A lower-case decoy that is still on the pad keeps its letter.
        {"a decoy of the letter that lost its capital", with({{"rndwordttt0", "ArmChair"}, {"othrlisttt0", "A0,q5"}}), {},
         "armchair", false, {"a0", "q5"}, {"r1"}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        fakes.prefs.clear();
        for (auto& [k, v] : c.saved) ZOQUtill::saveEncryptedValue(k, v);
        for (auto& [k, v] : c.raw) fakes.prefs.setText(k, v);
        GameCache cache = GameCache::loadCategoryData(0);
        fakes.prefs.resetFlushCount();
        fakes.prefs.clearWriteLog();
        clearRecentLogLines();

        EXPECT_EQ(cache.fitToLevel(c.answer), c.dropped);
        EXPECT_EQ(cache.otherLetters(), c.placed);
        EXPECT_EQ(cache.exposeLetters(), c.exposed);
        GameCache back = GameCache::loadCategoryData(0);
        EXPECT_EQ(back.otherLetters(), c.placed);
        EXPECT_EQ(back.exposeLetters(), c.exposed);
        int logged = 0;
        for (const std::string& l : recentLogLines()) logged += l.find("level cache 0") != std::string::npos ? 1 : 0;
        if (c.dropped) {
            // Cleared as a solved level clears it, in one commit, and said once.
            EXPECT_EQ(back.word(), "");
            EXPECT_TRUE(back.randomLetters().empty());
            EXPECT_FALSE(back.hintExposeUsed());
            EXPECT_EQ(stored("hexpoo0"), "0");
            EXPECT_EQ(fakes.prefs.flushCount(), 1);
            EXPECT_EQ(logged, 1);
        } else {
            EXPECT_EQ(back.word(), cache.word());
            EXPECT_EQ(back.randomLetters(), cache.randomLetters());
            EXPECT_TRUE(back.hintExposeUsed());
            bool changed = back.otherLetters() != ZOQUtill::splitList(c.saved[2].second) ||
                           back.exposeLetters() != ZOQUtill::splitList(c.saved[3].second);
            // A cache that fits is left exactly as it was stored; a change of case is one commit.
            EXPECT_EQ(fakes.prefs.flushCount(), changed ? 1 : 0);
            EXPECT_EQ(fakes.prefs.writeLog().empty(), !changed);
            EXPECT_EQ(logged, changed ? 1 : 0);
        }
    }
}

TEST_F(LevelCache, ANeverPlayedCacheIsLeftAlone) {
    GameCache fresh = GameCache::loadCategoryData(2);
    EXPECT_FALSE(fresh.fitToLevel("france"));
    EXPECT_TRUE(fakes.prefs.writeLog().empty());
    fakes.prefs.setText("rndwordttt2", "%%");                     // not in its encoding
    EXPECT_TRUE(GameCache::loadCategoryData(2).fitToLevel("france"));   // unreadable, even alone
    EXPECT_EQ(fakes.prefs.getText("rndwordttt2"), "");
}
