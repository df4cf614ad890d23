// The board's rules on their own, with no screen: slots, pad, taps, the answer check and what the
// hints choose.
#include <gtest/gtest.h>

#include "board/BoardModel.hpp"

using namespace wl;

namespace {

// Sets up a level as the game screen does: split, empty slots, tiles home, slots, pad.
BoardModel levelOf(const std::string& word, std::vector<std::string> decoys = {}) {
    BoardModel m;
    m.splitWord(word);
    m.resetAllEmptyAlphaSpaces();
    m.resetAllAlphabets();
    m.setEmptySpaces(word, 10.0f, 35.0f);
    if (decoys.empty()) {
        char next = 'z';
        m.setKeyPadNAnimate(word, {}, [&] { return std::string(1, next--); });
    } else {
        m.setKeyPadNAnimate(word, decoys, nullptr);
    }
    return m;
}

// Types a word by letters, as taps on the first free tile of each letter.
void type(BoardModel& m, const std::string& letters) {
    for (char c : letters) {
        int t = m.findAlphabetObject(std::string(1, c));
        ASSERT_GE(t, 0) << "no free tile for " << c;
        m.tap(t);
    }
}

std::string padOf(const BoardModel& m) {
    std::string s;
    for (int i = 0; i < BoardModel::kTiles; ++i) s += m.tile(i).charValue;
    return s;
}

} // namespace

TEST(BoardModel, TwoPartWordTakesItsSlotsAndPlacesTheRows) {
    BoardModel m;
    m.splitWord("arm-chair");
    EXPECT_EQ(m.firstWord(), "arm");
    EXPECT_EQ(m.secondWord(), "chair");
    RowPlacement p = m.setEmptySpaces("arm-chair", 10.0f, 35.0f);
    // Slots 4-6 above and 12-16 below, numbered 0-7 upper row first.
    EXPECT_EQ(m.currentAlphaSpaces(), (std::vector<int>{3, 4, 5, 11, 12, 13, 14, 15}));
    EXPECT_EQ(m.visiableAlphaSpaces(), m.currentAlphaSpaces());
    for (size_t i = 0; i < m.currentAlphaSpaces().size(); ++i) {
        EXPECT_EQ(m.slot(m.currentAlphaSpaces()[i]).visiableIndex, int(i));
        EXPECT_TRUE(m.slot(m.currentAlphaSpaces()[i]).isInUse);
    }
    EXPECT_EQ(m.upperRowSlots(), 3);
    EXPECT_EQ(p.upX.value_or(-1), 5.0f);
    EXPECT_EQ(p.upY.value_or(-1), 0.0f);
    EXPECT_EQ(p.bottomX.value_or(-1), 21.0f);   // 1.5 pitches + 6

    // One row sits lower; a word starting with "-" is all first part.
    BoardModel one;
    EXPECT_EQ(one.setEmptySpaces("basketball", 10.0f, 35.0f).upY.value_or(-1), 35.0f);
    one.splitWord("-ab");
    EXPECT_EQ(one.firstWord(), "-ab");
    EXPECT_EQ(one.secondWord(), "");
    // A part longer than a row gets no slots at all, and the empty answer counts as full.
    BoardModel longPart = levelOf("abcdefghijk");
    EXPECT_TRUE(longPart.currentAlphaSpaces().empty());
    EXPECT_EQ(longPart.checkQuestCompletion(), BoardModel::Answer::Wrong);
}

TEST(BoardModel, PadHoldsTheAnswerInItsFixedOrderThenTheDecoys) {
    BoardModel m;
    m.splitWord("arm-chair");
    int draws = 0;
    bool drew = m.setKeyPadNAnimate("arm-chair", {}, [&] { ++draws; return std::string("q"); });
    EXPECT_TRUE(drew);
    EXPECT_EQ(draws, 12);
    EXPECT_EQ(m.wordsArray(), (std::vector<std::string>{"a", "r", "m", "c", "h", "a", "i", "r"}));
    EXPECT_EQ(m.randomLetterObjects().size(), 12u);
    // The answer's letters go to alpha13, alpha3, alpha6, alpha1, alpha18, alpha14, alpha20, alpha9.
    const int order[] = {13, 3, 6, 1, 18, 14, 20, 9};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m.tile(order[i] - 1).charValue, m.wordsArray()[i]) << i;

    // Cached decoys come back in their order and nothing is drawn; a short cached list leaves
    // the tiles past it with the letters they had.
    BoardModel again = m;
    std::vector<std::string> cached = {"x", "y"};
    EXPECT_FALSE(again.setKeyPadNAnimate("arm-chair", cached, [] { ADD_FAILURE() << "drawn"; return std::string("q"); }));
    EXPECT_EQ(again.randomLetterObjects(), cached);
    EXPECT_EQ(again.tile(18).charValue, "x");   // alpha19 takes entry 8, the first decoy
    EXPECT_EQ(again.tile(15).charValue, "y");   // alpha16 takes entry 9
    EXPECT_EQ(again.tile(10).charValue, "q");   // alpha11 takes entry 17, past the ten letters
    EXPECT_EQ(padOf(again).substr(0, 3), "cqr");   // alpha2 keeps its drawn decoy
    EXPECT_EQ(BoardModel::randomCharFor(0), "a");
    EXPECT_EQ(BoardModel::randomCharFor(27), "b");
}

TEST(BoardModel, TapsFillTheLowestFreeSlotAndAReturnedSlotIsFilledAgainFirst) {
    BoardModel m = levelOf("cat");
    type(m, "ca");
    EXPECT_EQ(m.typedAnswer(), "ca");
    EXPECT_EQ(m.checkQuestCompletion(), BoardModel::Answer::Open);
    // Take the "c" back: its slot goes to the end of the free list, yet fills first again.
    int c = -1;
    for (int t = 0; t < BoardModel::kTiles; ++t)
        if (m.tile(t).isMoved && m.tile(t).charValue == "c") c = t;
    ASSERT_GE(c, 0);
    BoardModel::TapResult back = m.tap(c);
    EXPECT_EQ(back.what, BoardModel::Tap::Returned);
    EXPECT_EQ(m.slot(back.slot).occupiedChar, "");
    EXPECT_EQ(m.visiableAlphaSpaces().back(), back.slot);
    int t = m.findAlphabetObject("t");
    EXPECT_EQ(m.tap(t).slot, back.slot);
    type(m, "c");
    EXPECT_EQ(m.typedAnswer(), "tac");
    EXPECT_EQ(m.checkQuestCompletion(), BoardModel::Answer::Wrong);
    // A full board takes no more tiles.
    int spare = m.findAlphabetObject("z");
    EXPECT_EQ(m.tap(spare).what, BoardModel::Tap::NoRoom);
    EXPECT_FALSE(m.tile(spare).isMoved);
}

TEST(BoardModel, AnswerIsComparedWithoutCase) {
    BoardModel m = levelOf("BurgerKing");
    EXPECT_EQ(m.tile(12).charValue, "B");
    type(m, "BurgerKing");
    EXPECT_EQ(m.checkQuestCompletion(), BoardModel::Answer::Right);
}

TEST(BoardModel, ExposeChoosesByTheListOrderNeverTheLastAndOnlySlotsItCanFill) {
    BoardModel m = levelOf("abcd");
    // Four free slots: the number picks among the first three.
    EXPECT_EQ(m.chooseExposeSlot([] { return 1; }).slot, m.currentAlphaSpaces()[1]);
    EXPECT_EQ(m.chooseExposeSlot([] { return 5; }).slot, m.currentAlphaSpaces()[2]);
    EXPECT_EQ(m.chooseExposeSlot([] { return 3; }).slot, m.currentAlphaSpaces()[0]);
    // The exposed tile is fixed in its slot with the slot's own letter, and taps leave it there.
    int slot = m.currentAlphaSpaces()[2];
    int tile = m.exposeLetter(slot);
    ASSERT_GE(tile, 0);
    EXPECT_EQ(m.tile(tile).charValue, "c");
    EXPECT_TRUE(m.tile(tile).isFixed);
    EXPECT_EQ(m.tap(tile).what, BoardModel::Tap::Fixed);
    EXPECT_EQ(m.slot(slot).occupiedChar, "c");

    // A slot whose letter has no free tile (the only "a" sits in the wrong slot) is not offered.
    BoardModel n = levelOf("ab");
    n.tap(n.findAlphabetObject("b"));   // "b" into the first slot
    BoardModel::ExposeChoice only = n.chooseExposeSlot([] { return 7; });
    EXPECT_EQ(only.what, BoardModel::ExposeChoice::NoLetterLeft);
    n.tap(n.findAlphabetObject("a"));
    EXPECT_EQ(n.chooseExposeSlot(nullptr).what, BoardModel::ExposeChoice::NothingFree);
}

TEST(BoardModel, RemoveHidesOneFreeTilePerDecoy) {
    BoardModel m = levelOf("ab", {"a", "x", "x", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "y", "z"});
    // One "x" is in a slot: only the other can go; the decoy "a" takes a tile of that letter.
    m.tap(m.findAlphabetObject("x"));
    std::vector<int> hidden = m.removeDecoys();
    EXPECT_EQ(hidden.size(), 17u);
    int freeLetters = 0;
    for (int t = 0; t < BoardModel::kTiles; ++t)
        if (m.tile(t).active && !m.tile(t).isMoved && (m.tile(t).charValue == "a" || m.tile(t).charValue == "x")) ++freeLetters;
    EXPECT_EQ(freeLetters, 1);   // the answer's own "a"
    EXPECT_GE(m.findAlphabetObject("b"), 0);
}

TEST(BoardModel, SolveSendsPlacedTilesHomeKeepsExposedOnesAndSpellsTheWord) {
    // "tom-tom": both parts alike, an exposed letter in the second part, wrong letters placed.
    BoardModel m = levelOf("tom-tom");
    int exposedSlot = -1;
    for (int s : m.currentAlphaSpaces())
        if (m.slot(s).visiableIndex == 4) exposedSlot = s;
    int exposed = m.exposeLetter(exposedSlot);
    ASSERT_GE(exposed, 0);
    type(m, "mmt");
    std::vector<int> home = m.sendPlacedTilesHome();
    EXPECT_EQ(home.size(), 3u);
    EXPECT_EQ(m.typedAnswer(), "o");
    std::vector<int> placedBy;
    auto place = [&](int tile) { placedBy.push_back(tile); m.autoAnimateCharaterToEmptySpace(tile); };
    m.autoAnimateCharactersToCompleteQuest(m.firstWord(), 0, place);
    m.autoAnimateCharactersToCompleteQuest(m.secondWord(), m.upperRowSlots(), place);
    EXPECT_EQ(m.typedAnswer(), "tomtom");
    EXPECT_EQ(placedBy.size(), 5u);   // the exposed "o" stays where it is
    EXPECT_TRUE(m.tile(exposed).isMoved);
    EXPECT_EQ(m.checkQuestCompletion(), BoardModel::Answer::Right);
}

TEST(BoardModel, RestoredLettersGoBackIntoTheirSlotsOrAreSkipped) {
    BoardModel m = levelOf("cat");
    auto put = m.updateAlphaPositions("t", 2, true);
    ASSERT_TRUE(put.has_value());
    EXPECT_TRUE(m.tile(put->first).isFixed);
    EXPECT_EQ(m.slot(put->second).visiableIndex, 2);
    EXPECT_EQ(m.getEmptySpaceForIndex(2), -1);      // out of the free list
    EXPECT_FALSE(m.updateAlphaPositions("t", 2, false).has_value());   // the slot is taken
    EXPECT_FALSE(m.updateAlphaPositions("c", 9, false).has_value());   // no such slot
    EXPECT_FALSE(m.updateAlphaPositions("b", 0, false).has_value());   // no such tile
    EXPECT_EQ(m.typedAnswer(), "t");
}

TEST(BoardModel, ARestoredFixedLetterMustBeTheAnswersLetterThere) {
    // A saved attempt from before the level's answer changed: "a" was exposed at place 0.
    BoardModel m = levelOf("cat");
    EXPECT_FALSE(m.updateAlphaPositions("a", 0, true).has_value());
    EXPECT_FALSE(m.updateAlphaPositions("c", 7, true).has_value());    // beyond the answer
    EXPECT_GE(m.getEmptySpaceForIndex(0), 0);                          // the slot stays free
    auto put = m.updateAlphaPositions("c", 0, true);                   // the right letter
    ASSERT_TRUE(put.has_value());
    EXPECT_TRUE(m.tile(put->first).isFixed);
    // A letter the player placed may be wrong: it is restored as it was.
    EXPECT_TRUE(m.updateAlphaPositions("t", 1, false).has_value());
}

TEST(BoardModel, PictureScaleAndNames) {
    struct Case { size_t n; float boost, scale; };
    for (Case c : {Case{1, 1.0f, 2.0f}, Case{1, 1.5f, 3.0f}, Case{1, 0.5f, 2.0f}, Case{2, 1.5f, 2.5f}, Case{3, 1.5f, 2.0f}})
        EXPECT_FLOAT_EQ(BoardModel::pictureScale(c.n, c.boost), c.scale) << c.n << " " << c.boost;
    EXPECT_EQ(BoardModel::pictureFile("arm.png"), "arm");
    EXPECT_EQ(BoardModel::pictureFile("a.jpg.png"), "a");
    // One pass each: what a removal brings together stays.
    EXPECT_EQ(BoardModel::pictureFile("x.p.pngng"), "x.png");
    EXPECT_EQ(BoardModel::pictureFile("chair"), "chair");
}
