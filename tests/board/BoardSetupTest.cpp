// Setting up a level: which slots an answer takes, where the rows sit, the pad's fixed order and
// decoys, the pictures, and the unfinished attempt coming back after a restart.
#include <cmath>
#include <map>
#include <random>

#include "BoardFixture.hpp"
#include "board/imageHint.hpp"
#include "engine/Canvas.hpp"
#include "core/GameCache.hpp"
#include "core/ZOQUtill.hpp"

using namespace wl;
using namespace wl::test;

namespace {

struct RowCase {
    std::string word;
    int firstUp, firstLow;           // first slot number of each row (0: none)
    float upX, bottomX;              // container offsets in slot pitches, plus pixels below
    float bottomPixels;
};
// Test names show the word rather than the case's bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.word; }

std::string levelOf(const std::string& word) {
    return R"({"1":[{"l":"1-1","w":")" + word + R"(","i":["x"]}]})";
}

float centreOfUsed(GameScene* b, int from, int to) {
    float lo = 1e9f, hi = -1e9f;
    for (auto* s : b->currentAlphaSpaces()) {
        int n = std::stoi(s->node()->name().substr(10));
        if (n < from || n > to) continue;
        lo = std::min(lo, s->node()->worldPosition().x);
        hi = std::max(hi, s->node()->worldPosition().x);
    }
    return (lo + hi) / 2;
}

// Draws nothing; keeps the pictures it is asked to render ahead.
struct PreloadCanvas : Canvas {
    std::vector<std::pair<std::string, Vec2>> preloads;
    void clear(Color) override {}
    bool drawPicture(const std::string&, const Quad&, Color, float) override { return true; }
    void fillRoundedRect(const Quad&, Color, float, float) override {}
    void drawText(const std::string&, const Quad&, const TextStyle&, float) override {}
    Vec2 measureText(const std::string&, const TextStyle&, float) override { return {}; }
    bool hasPicture(const std::string&) override { return true; }
    void preloadPicture(const std::string& name, Vec2 size) override { preloads.push_back({name, size}); }
    Vec2 sizeOf(const std::string& name) const {
        for (auto& [n, size] : preloads)
            if (n == name) return size;
        return {};
    }
};

} // namespace

class BoardRows : public BoardFixture, public ::testing::WithParamInterface<RowCase> {
    void SetUp() override {}
};

TEST_P(BoardRows, TakeTheTabledSlotsAndSitCentred) {
    const RowCase& c = GetParam();
    BoardFixture::SetUp(levelOf(c.word));
    GameScene* b = open();
    ASSERT_NE(b, nullptr);
    size_t dash = c.word.find('-');
    int L1 = int(dash == std::string::npos ? c.word.size() : dash);
    int L2 = dash == std::string::npos ? 0 : int(c.word.size()) - L1 - 1;
    std::vector<std::string> want;
    for (int i = 0; i < L1; ++i) want.push_back("alphaSpace" + std::to_string(c.firstUp + i));
    for (int i = 0; i < L2; ++i) want.push_back("alphaSpace" + std::to_string(c.firstLow + i));
    EXPECT_EQ(usedSlotNames(), want);
    for (size_t i = 0; i < b->currentAlphaSpaces().size(); ++i) {
        EXPECT_EQ(b->currentAlphaSpaces()[i]->visiableIndex(), int(i));
        EXPECT_TRUE(b->currentAlphaSpaces()[i]->node()->activeSelf());
    }
    float p = b->slotPitch();
    Node* up = find("upPlay");
    Node* bottom = find("bottomPlay");
    EXPECT_NEAR(up->position().x, c.upX * p, 0.01f);
    EXPECT_NEAR(bottom->position().x, c.bottomX * p + c.bottomPixels, 0.01f);
    // Every row sits in the middle of the play area, whatever its length.
    float mid = find("PlayArea")->worldPosition().x;
    EXPECT_NEAR(centreOfUsed(b, 1, 10), mid, 0.5f);
    if (L2 > 0) {
        EXPECT_NEAR(centreOfUsed(b, 11, 20), mid, 0.5f);
    }
    // Only the answer's slots show.
    int shown = 0;
    for (int i = 1; i <= 20; ++i) shown += slot(i)->node()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, L1 + L2);
}

INSTANTIATE_TEST_SUITE_P(EveryLength, BoardRows, ::testing::Values(
    RowCase{"a", 4, 0, 0, 0, 0}, RowCase{"ab", 5, 0, 0, 0, 0}, RowCase{"abc", 4, 0, 0.5f, 0, 0},
    RowCase{"abcd", 4, 0, 0, 0, 0}, RowCase{"abcde", 3, 0, 0.5f, 0, 0}, RowCase{"abcdef", 3, 0, 0, 0, 0},
    RowCase{"abcdefg", 2, 0, 0.5f, 0, 0}, RowCase{"abcdefgh", 2, 0, 0, 0, 0}, RowCase{"abcdefghi", 1, 0, 0.5f, 0, 0},
    RowCase{"basketball", 1, 0, 0, 0, 0}, RowCase{"a-b", 4, 15, 0, 0, 0}, RowCase{"ab-cd", 5, 15, 0, 0, 0},
    RowCase{"arm-chair", 4, 12, 0.5f, 1.5f, 6}, RowCase{"abc-def", 4, 13, 0.5f, 1.5f, 6},
    RowCase{"abcd-efgh", 4, 14, 0, 0, 0}, RowCase{"ab-cdefgh", 5, 13, 0, 0, 0},
    RowCase{"ab-cdefghi", 5, 12, 0, 0.5f, 0}, RowCase{"ab-cdefghij", 5, 12, 0, 0, 0},
    RowCase{"ab-cdefghijk", 5, 11, 0, 1.5f, 0}, RowCase{"ab-cdefghijkl", 5, 11, 0, 0, 0}));

TEST_F(BoardFixture, OneRowAnswerSitsLowerAndTwoRowsAfterItDoNot) {
    SetUp(R"({"1":[{"l":"1-1","w":"a","i":["x"]},{"l":"1-2","w":"a-team","i":["x","y"]}]})");
    GameScene* b = open();
    float rest = find("upPlay")->position().y;
    EXPECT_GT(rest, 0.0f);   // lowered
    GameStateManager::Instance().levelUp();
    b->loadNextLevel();
    EXPECT_EQ(find("upPlay")->position().y, 0.0f);
}

TEST_F(BoardFixture, PadHoldsTheAnswerInItsFixedOrderAndDecoysAfter) {
    GameScene* b = open();
    const char* order[] = {"alpha13", "alpha3", "alpha6", "alpha1", "alpha18", "alpha14", "alpha20", "alpha9"};
    std::string word = "armchair";
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(find(order[i])->getBehaviour<AlphabetObject>()->getCharValue(), std::string(1, word[i]));
    EXPECT_EQ(b->wordsArray(), (std::vector<std::string>{"a", "r", "m", "c", "h", "a", "i", "r"}));
    ASSERT_EQ(b->randomLetterObjects().size(), 12u);
    for (auto& r : b->randomLetterObjects()) EXPECT_TRUE(r.size() == 1 && r[0] >= 'a' && r[0] <= 'z');
    EXPECT_EQ(GameStateManager::Instance().cache.randomLetters(), b->randomLetterObjects());
    EXPECT_EQ(GameStateManager::Instance().cache.word(), "armchair");
    EXPECT_EQ(find("lblLevel")->text()->text, "Lv 1-1");
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(sprite("alpha" + std::to_string(i)), tile(i)->getCharValue());
}

TEST_F(BoardFixture, CapitalLettersKeepTheirCase) {
    SetUp(R"({"1":[{"l":"1-1","w":"BurgerKing","i":["b","k"]}]})");
    open();
    EXPECT_EQ(tile(13)->getCharValue(), "B");
    EXPECT_EQ(tile(20)->getCharValue(), "K");   // the seventh letter
}

TEST_F(BoardFixture, RestartBringsBackPadPlacedAndExposedLetters) {
    GameScene* b = open();
    std::string pad = padLetters();
    b->exposeButtonCallback();            // the first expose is free
    step(0.5f);
    ASSERT_TRUE(tapLetter("a"));
    step(0.5f);
    std::vector<std::pair<std::string, std::string>> before;
    for (auto* s : b->currentAlphaSpaces()) before.push_back({s->node()->name(), s->isFilled() ? s->occupiedChar() : ""});
    std::vector<bool> fixedBefore;
    for (int i = 1; i <= 20; ++i) fixedBefore.push_back(tile(i)->isFixed());

    b = reopen();
    step(0.5f);
    EXPECT_EQ(padLetters(), pad);
    std::vector<std::pair<std::string, std::string>> after;
    for (auto* s : b->currentAlphaSpaces()) after.push_back({s->node()->name(), s->isFilled() ? s->occupiedChar() : ""});
    EXPECT_EQ(after, before);
    int fixedCount = 0;
    for (int i = 1; i <= 20; ++i) fixedCount += tile(i)->isFixed() ? 1 : 0;
    EXPECT_EQ(fixedCount, 1);
    // The restored letters sit on their slots.
    for (int i = 1; i <= 20; ++i) {
        AlphabetObject* a = tile(i);
        if (!a->getIsMoved()) continue;
        Vec2 d = a->node()->worldPosition() - a->spaceRef()->node()->worldPosition();
        EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.5f);
    }
}

TEST_F(BoardFixture, RestoreSkipsEntriesThatFitNoSlotOrTile) {
    open();
    GameCache& cache = GameStateManager::Instance().cache;
    cache.letterTapped("z", 0);   // maybe no free z tile
    cache.letterTapped("a", 99);  // no such slot
    cache.letterTapped("a", 0);
    GameScene* b = reopen();
    EXPECT_EQ(b->typedAnswer().substr(0, 1), b->currentAlphaSpaces()[0]->occupiedChar());
    EXPECT_TRUE(b->currentAlphaSpaces()[0]->isFilled());
}

// An attempt saved before the level's answer changed (or one the store garbled) must not come
// back: the old word's decoys, with the remove hint used, would hide the new word's own letters.
TEST_F(BoardFixture, AnAttemptSavedForAnotherWordOrUnreadableStartsAfreshAndCanBeSolved) {
    struct Case {
        const char* name;
        std::string word, decoys, placed;
    };
    // "sofa" had sixteen decoys; after "armchair"'s eight letters only twelve fit on the pad, and
    // the four left out (a, r, m, c) are what the remove hint would hide.
    const Case cases[] = {{"another word", "sofa", "q,w,e,t,y,u,p,d,g,j,k,z,a,r,m,c", "s0,o1,a2"},
                          {"an entry that cannot be read", "armchair", "q,w,e,t,y,u,p,d,g,j,k,z", "a0,r"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto plant = [&] {
            ZOQUtill::saveEncryptedValue("rndwordttt0", c.word);
            ZOQUtill::saveEncryptedValue("rndllisttt0", c.decoys);
            ZOQUtill::saveEncryptedValue("othrlisttt0", c.placed);
            ZOQUtill::saveEncryptedValue("hremvoo0", "1");
        };
        ZOQUtill::saveEncryptedValue("slvalue", "1");   // back on "1-1"
        plant();
        GameScene* b = reopen();                          // a start finds the stale attempt
        EXPECT_EQ(b->typedAnswer(), "");
        EXPECT_EQ(b->randomLetterObjects().size(), 12u);
        for (int i = 1; i <= 20; ++i) EXPECT_TRUE(tile(i)->node()->activeInHierarchy()) << "alpha" << i;
        GameCache back = GameCache::loadCategoryData(0);
        EXPECT_EQ(back.word(), "armchair");
        EXPECT_EQ(back.randomLetters(), b->randomLetterObjects());
        EXPECT_TRUE(back.otherLetters().empty());
        EXPECT_FALSE(back.hintRemoveUsed());
        // Set up again over the stale attempt: one commit replaces it with the level's own.
        plant();
        GameStateManager::Instance().loadCache();
        fakes.prefs.resetFlushCount();
        b->loadNextLevel();
        EXPECT_EQ(fakes.prefs.flushCount(), 1);
        EXPECT_EQ(b->typedAnswer(), "");
        EXPECT_EQ(GameCache::loadCategoryData(0).word(), "armchair");
        typeWord("armchair");
        EXPECT_TRUE(b->isQuestComplete);
    }
}

// Whatever a damaged or stale level cache holds, the level it is set up for can be finished by
// typing: a letter fixed in a slot is the answer's letter there, and the answer's other letters
// are on tiles that are shown, free or placed by the player (a placed one can be taken back).
TEST_F(BoardFixture, AnyDamagedLevelCacheLeavesALevelThatTypingSolves) {
    GameScene* b = open();
    std::mt19937 rng(20261224);
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    auto entries = [&](int most) {
        std::string list;
        int n = int(rng() % unsigned(most + 1));
        for (int k = 0; k < n; ++k) {
            if (k) list += ",";
            list += rng() % 10 ? pick({"a", "r", "m", "c", "h", "i", "A", "C", "x", "q"}) + std::to_string(rng() % 10)
                               : pick({"", "a", "7", "a-1", "rr3", "a99999999999"});
        }
        return list;
    };
    auto decoys = [&] {
        std::string list;
        int n = std::stoi(pick({"0", "11", "12", "12", "12", "13", "16"}));
        for (int k = 0; k < n; ++k) list += (k ? "," : "") + (rng() % 30 ? pick({"a", "r", "m", "c", "h", "i", "q", "z", "x"}) : pick({"", "ab"}));
        return list;
    };
    GameStateManager& gsm = GameStateManager::Instance();
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ZOQUtill::saveEncryptedValue("rndwordttt0", pick({"armchair", "armchair", "ArmChair", "sofa", "chairarm", ""}));
        ZOQUtill::saveEncryptedValue("rndllisttt0", decoys());
        ZOQUtill::saveEncryptedValue("othrlisttt0", entries(10));
        ZOQUtill::saveEncryptedValue("ellisttt0", entries(4));
        for (const char* flag : {"hfpiccc0", "hspiccc0", "hexpoo0", "hremvoo0", "hsolvee0"})
            ZOQUtill::saveEncryptedValue(flag, rng() % 2 ? "1" : "0");
        if (rng() % 20 == 0) fakes.prefs.setText("othrlisttt0", "not base64!");
        gsm.loadCache();
        b->loadNextLevel();

        std::map<char, int> need, have;
        for (EmptyAlphaSpace* s : b->currentAlphaSpaces()) {
            char want = char(std::tolower(static_cast<unsigned char>(b->wordsArray()[size_t(s->visiableIndex())][0])));
            bool fixedThere = false;
            for (int i = 1; i <= 20; ++i)
                if (tile(i)->getIsMoved() && tile(i)->isFixed() && tile(i)->spaceRef() == s) {
                    EXPECT_EQ(char(std::tolower(static_cast<unsigned char>(tile(i)->getCharValue()[0]))), want);
                    fixedThere = true;
                }
            if (!fixedThere) ++need[want];
        }
        for (int i = 1; i <= 20; ++i)
            if (tile(i)->isActive() && tile(i)->node()->activeInHierarchy() && !tile(i)->isFixed())
                ++have[char(std::tolower(static_cast<unsigned char>(tile(i)->getCharValue()[0])))];
        for (auto [letter, n] : need) EXPECT_GE(have[letter], n) << "letter " << letter;
        if (HasFailure()) break;
    }
}

TEST_F(BoardFixture, AFreshStartKeepsAOnePictureLevelsNamesMarked) {
    // The names of a one-picture level are marked as shown while its picture loads; dropping a
    // stale attempt must not clear them again.
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.updateCategory(UserInfo::KID_CAT);
    gsm.loadCache();
    gsm.cache.updateWord("dog");
    gsm.cache.letterTapped("d", 0);
    open();
    EXPECT_EQ(gsm.cache.word(), "cat");
    EXPECT_TRUE(gsm.cache.otherLetters().empty());
    EXPECT_TRUE(gsm.cache.hintFPicUsed());
    EXPECT_TRUE(gsm.cache.hintSPicUsed());
}

TEST_F(BoardFixture, AnAttemptSavedWithOtherCapitalsComesBackAndCanBeTakenBack) {
    // "F0" was saved while the answer was "France"; the pad now carries "f".
    SetUp(R"({"1":[{"l":"1-1","w":"france","i":["flag"]}]})");
    ZOQUtill::saveEncryptedValue("rndwordttt0", "France");
    ZOQUtill::saveEncryptedValue("rndllisttt0", "q,w,e,t,y,u,p,d,g,j,k,z,v,x");
    ZOQUtill::saveEncryptedValue("othrlisttt0", "F0,r1");
    GameStateManager::Instance().loadCache();
    GameScene* b = open();
    EXPECT_EQ(b->typedAnswer(), "fr");
    GameCache& cache = GameStateManager::Instance().cache;
    EXPECT_EQ(cache.word(), "france");
    AlphabetObject* f = nullptr;
    for (int i = 1; i <= 20; ++i)
        if (tile(i)->getIsMoved() && tile(i)->getCharValue() == "f") f = tile(i);
    ASSERT_NE(f, nullptr);
    engine().tapNode(f->node());
    EXPECT_EQ(cache.otherLetters(), std::vector<std::string>{"r1"});
    b = reopen();
    EXPECT_EQ(b->typedAnswer(), "r");
}

TEST_F(BoardFixture, PicturesOneTwoOrThreeWithHiddenNames) {
    GameScene* b = open();
    step(1.2f);
    ASSERT_EQ(b->imageRef().size(), 2u);
    EXPECT_FLOAT_EQ(b->picScale, 2.5f);
    Node* p0 = b->imageRef()[0].get();
    Node* p1 = b->imageRef()[1].get();
    EXPECT_FLOAT_EQ(p0->scale().x, 2.5f);
    EXPECT_LT(p0->position().x, p1->position().x);
    EXPECT_EQ(p0->findChild("name")->findChild("nameText")->text()->text, "arm");
    EXPECT_EQ(p1->findChild("name")->findChild("nameText")->text()->text, "chair");
    EXPECT_FALSE(p0->getBehaviour<imageHint>()->isNameShowing());
    EXPECT_EQ(p0->findChild("picture")->sprite()->picture, "arm");

    GameStateManager::Instance().levelUp();   // "taxi": one picture
    b->loadNextLevel();
    step(1.2f);
    ASSERT_EQ(b->imageRef().size(), 1u);
    // A lone picture grows into the card by the layout's boost.
    EXPECT_FLOAT_EQ(b->param<float>("onePictureBoost", 1.0f), 1.8f);
    EXPECT_FLOAT_EQ(b->picScale, 2.0f * 1.8f);
    EXPECT_TRUE(GameStateManager::Instance().cache.hintFPicUsed());
    EXPECT_TRUE(GameStateManager::Instance().cache.hintSPicUsed());
    int64_t c = coins();
    b->showFirstPicture(true);
    EXPECT_FALSE(b->imageRef()[0]->getBehaviour<imageHint>()->isNameShowing());
    EXPECT_EQ(coins(), c);

    GameStateManager::Instance().levelUp();   // three pictures with a name list
    b->loadNextLevel();
    step(1.2f);
    ASSERT_EQ(b->imageRef().size(), 3u);
    EXPECT_EQ(b->imageRef()[2]->findChild("name")->findChild("nameText")->text()->text, "Crown");
    float mid = b->imageRef()[0]->position().x;
    EXPECT_NEAR(b->imageRef()[1]->position().x, mid - 240, 0.01f);
    EXPECT_NEAR(b->imageRef()[2]->position().x, mid + 240, 0.01f);
}

TEST_F(BoardFixture, NextLevelsPicturesAreRenderedAheadAtTheSizeTheyAreShown) {
    // "1-1" has two pictures; "1-2" (taxi) has one, which the layout lets grow into the card.
    GameScene* b = open();
    PreloadCanvas canvas;
    engine().draw(canvas);
    Vec2 ahead = canvas.sizeOf("taxi");
    // Drawn at the picture's size times its scale and the picture area's own scale.
    Vec2 base = b->imageRef()[0]->findChild("picture")->size() * find("imageSpace")->scale().x;
    GameStateManager::Instance().levelUp();
    b->loadNextLevel();
    ASSERT_EQ(b->imageRef().size(), 1u);
    EXPECT_GT(b->picScale, 2.0f);
    EXPECT_NEAR(ahead.x, base.x * b->picScale, 0.01f);
    EXPECT_NEAR(ahead.y, base.y * b->picScale, 0.01f);
    // And the three pictures of "1-3", rendered ahead from "1-2", at the scale of three.
    engine().draw(canvas);
    EXPECT_NEAR(canvas.sizeOf("burger").x, base.x * 2.0f, 0.01f);
}

TEST_F(BoardFixture, FinishedCategoryMovesToTheOtherWithItsAlert) {
    SetUp(R"({"1":[{"l":"1-1","w":"ab","i":["x"]}]})");
    GameStateManager::Instance().levelUp();   // general has no "1-2"
    GameScene* b = open();
    EXPECT_EQ(GameStateManager::Instance().userCategory(), UserInfo::KID_CAT);
    EXPECT_EQ(b->firstWord(), "cat");
    ASSERT_FALSE(fakes.dialogs.shown().empty());
    EXPECT_EQ(fakes.dialogs.shown().back().title, "Coming Soon!");
    EXPECT_NE(fakes.dialogs.shown().back().message.find("'General Category'"), std::string::npos);
    EXPECT_EQ(fakes.dialogs.shown().back().labels(), std::vector<std::string>{"OK"});
    // The kids level keeps its letters under the kids keys, never under the finished category's.
    EXPECT_EQ(ZOQUtill::getEncryptedList(GameCache::randomLetrs + "1").size(), 20u - 3u);
    EXPECT_TRUE(ZOQUtill::getEncryptedList(GameCache::randomLetrs + "0").empty());
}

TEST_F(BoardFixture, BothCategoriesFinishedShowsComingSoonAndLeavesTheBoard) {
    SetUp(R"({"1":[{"l":"1-1","w":"ab","i":["x"]}]})", "{}");
    GameStateManager::Instance().levelUp();
    GameScene* b = open();
    EXPECT_TRUE(b->currentAlphaSpaces().empty());
    ASSERT_FALSE(fakes.dialogs.shown().empty());
    EXPECT_EQ(fakes.dialogs.shown().back().message,
              "You have completed all the levels! Stay tune for the new and exciting levels.");
}

// Pictures and their uncovered names stay inside the picture card and never overlap, for a
// level of one, two or three pictures.
TEST_F(BoardFixture, PicturesAndNamesFitTheCardWithoutOverlapping) {
    struct Box { float l, t, r, b; };
    auto box = [](Node* n) {
        Affine w = n->worldTransform();
        Vec2 a = w.apply({0, 0}), z = w.apply(n->size());
        return Box{std::min(a.x, z.x), std::min(a.y, z.y), std::max(a.x, z.x), std::max(a.y, z.y)};
    };
    GameScene* b = open();
    for (size_t pictures : {2u, 1u, 3u}) {
        SCOPED_TRACE(std::to_string(pictures) + " pictures");
        step(1.2f);
        ASSERT_EQ(b->imageRef().size(), pictures);
        b->showFirstPicture(false);
        b->showSecondPicture(false);
        Box card = box(find("HintArea"));
        const float inset = 10;   // the card's picture has a soft edge of its own
        std::vector<Box> boxes;
        for (auto& r : b->imageRef()) {
            boxes.push_back(box(r->findChild("frame")));
            if (Node* name = r->findChild("name"); name->activeSelf()) boxes.push_back(box(name));
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].l, card.l + inset);
            EXPECT_LE(boxes[i].r, card.r - inset);
            EXPECT_GE(boxes[i].t, card.t + inset);
            EXPECT_LE(boxes[i].b, card.b - inset);
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                bool apart = boxes[i].r <= boxes[j].l || boxes[j].r <= boxes[i].l || boxes[i].b <= boxes[j].t ||
                             boxes[j].b <= boxes[i].t;
                EXPECT_TRUE(apart) << "boxes " << i << " and " << j << " overlap";
            }
        }
        GameStateManager::Instance().levelUp();   // "taxi", then "BurgerKing" with three
        b->loadNextLevel();
    }
}
