#include <gtest/gtest.h>

#include "PanelTestSupport.hpp"
#include "core/AppMacros.hpp"
#include "engine/Animator.hpp"
#include "features/HintMenu.hpp"

using namespace wl;

namespace {

using Strings = std::vector<std::string>;

class HintMenuTest : public test::PanelTest {
protected:
    HintMenuTest() {
        panel = addPanel("HintMenu");
        menu = panel->getBehaviour<HintMenu>();
        menu->setGameScene(&board);
    }
    void open() {
        menu->showWithAni();
        step(0.5f);   // started, opening clip played
        fakes.audio.played.clear();
        events.clear();
    }
    bool enabled(const std::string& button) {
        Node* n = scene.root()->find(button);
        return n && n->button() && n->button()->interactable;
    }
    Node* panel = nullptr;
    HintMenu* menu = nullptr;
};

struct Mark {
    const char* freeIcon;
    const char* coinIcon;
    const char* price;
};
const Mark kMarks[] = {
    {"showExposeFreeIcon", "showExposeCoinIcon", "exposeCoins"},
    {"showRemoveFreeIcon", "showRemoveCoinIcon", "removeCoins"},
    {"showSolveFreeIcon", "showSolveCoinIcon", "solveCoins"},
    {"show1stPicFreeIcon", "show1stPicCoinIcon", "firstPicCoins"},
    {"show2ntPicFreeIcon", "show2ntPicCoinIcon", "secondPicCoins"},
};

} // namespace

TEST_F(HintMenuTest, LayoutHoldsEveryObjectAndBindsEveryButtonToAnOperation) {
    EXPECT_EQ(panel->name(), "HintMenu");
    EXPECT_FALSE(panel->activeSelf()) << "the menu starts closed";
    for (auto& m : kMarks)
        for (const char* name : {m.freeIcon, m.coinIcon, m.price}) EXPECT_NE(panel->find(name), nullptr) << name;
    const std::pair<const char*, const char*> buttons[] = {
        {"hintClose", "HintMenu.CloseButtonCallBack"},
        {"hintExposeBtn", "HintMenu.ExporeButtonCallBack"},
        {"removeLettersBtn", "HintMenu.removeButtonCallBack"},
        {"hintSolveBtn", "HintMenu.solveButtonCallBack"},
        {"show1stPicCoinBtn", "HintMenu.showFirstPictureCallBack"},
        {"show2ntPicCoinBtn", "HintMenu.showSecondPictureCallBack"},
    };
    for (auto& [name, op] : buttons) {
        Node* n = panel->find(name);
        ASSERT_TRUE(n && n->button()) << name;
        EXPECT_EQ(n->button()->operation, op);
        EXPECT_TRUE(menu->hasOperation(std::string(op).substr(9))) << op;
    }
    EXPECT_EQ(panel->find("hintGetCoinsBtn"), nullptr) << "no coins menu to open yet";
}

TEST_F(HintMenuTest, NewPlayerSeesFiveFreeMarksAndThePricesAreWrittenAtStart) {
    open();
    EXPECT_TRUE(menu->isShowing);
    EXPECT_TRUE(visible("HintMenu"));
    for (auto& m : kMarks) {
        EXPECT_TRUE(visible(m.freeIcon)) << m.freeIcon;
        EXPECT_FALSE(visible(m.coinIcon)) << m.coinIcon;
        EXPECT_FALSE(visible(m.price)) << m.price;
    }
    EXPECT_EQ(text("exposeCoins"), "20");
    EXPECT_EQ(text("removeCoins"), "20");
    EXPECT_EQ(text("solveCoins"), "70");
    EXPECT_EQ(text("firstPicCoins"), "35");
    EXPECT_EQ(text("secondPicCoins"), "35");
}

TEST_F(HintMenuTest, OpeningLogsTheScreenEventEveryTime) {
    menu->showWithAni();
    EXPECT_EQ(events, Strings{"UI_HINT"});
    menu->closeWindow();
    menu->showWithAni();
    EXPECT_EQ(events, (Strings{"UI_HINT", "UI_HINT"}));
}

TEST_F(HintMenuTest, EachSpentFreeUseShowsOnlyThatChoicesCoinMarkAndPrice) {
    void (GameStateManager::*spend[])() = {&GameStateManager::freeExposeUsed, &GameStateManager::freeRemoveUsed,
                                           &GameStateManager::freeSolveUsed, &GameStateManager::free1stPicUsed,
                                           &GameStateManager::free2ndPicUsed};
    for (size_t k = 0; k < 5; ++k) {
        (gsm().*spend[k])();
        open();
        for (size_t j = 0; j < 5; ++j) {
            bool paid = j <= k;
            EXPECT_EQ(visible(kMarks[j].freeIcon), !paid) << "after " << k << ": " << kMarks[j].freeIcon;
            EXPECT_EQ(visible(kMarks[j].coinIcon), paid) << "after " << k << ": " << kMarks[j].coinIcon;
            EXPECT_EQ(visible(kMarks[j].price), paid) << "after " << k << ": " << kMarks[j].price;
        }
        menu->closeWindow();
        step(0.5f);
    }
}

TEST_F(HintMenuTest, SolveIsFreeAgainOnATwoPictureLevelWhoseNamesWereBothShown) {
    gsm().freeSolveUsed();
    ASSERT_EQ(gsm().getUserLevel(), "1-1");   // two pictures
    gsm().cache.firstPicHintUsed();
    open();
    EXPECT_FALSE(visible("showSolveFreeIcon")) << "one name shown is not enough";
    EXPECT_TRUE(visible("solveCoins"));
    menu->closeWindow();
    gsm().cache.secondPicHintUsed();
    open();
    EXPECT_TRUE(visible("showSolveFreeIcon"));
    EXPECT_FALSE(visible("showSolveCoinIcon"));
    EXPECT_FALSE(visible("solveCoins"));
}

TEST_F(HintMenuTest, SolveIsNotFreeOnAOnePictureLevelAlthoughBothPictureFlagsAreSet) {
    gsm().freeSolveUsed();
    for (int i = 0; i < 3; ++i) gsm().levelUp();
    ASSERT_EQ(gsm().getUserLevel(), "1-4");   // one picture: the board marks both picture hints
    gsm().cache.firstPicHintUsed();
    gsm().cache.secondPicHintUsed();
    open();
    EXPECT_FALSE(visible("showSolveFreeIcon"));
    EXPECT_TRUE(visible("showSolveCoinIcon"));
    EXPECT_FALSE(enabled("show1stPicCoinBtn"));
    EXPECT_FALSE(enabled("show2ntPicCoinBtn"));
    EXPECT_EQ(panel->find("hint2ndPicUsedMark")->sprite()->picture, "disabled") << "nothing to name: a lock, not a tick";
}

TEST_F(HintMenuTest, ChoicesUsedInThisLevelStayDisabledUntilTheNextLevel) {
    open();
    for (const char* b : {"show1stPicCoinBtn", "show2ntPicCoinBtn", "removeLettersBtn", "hintExposeBtn", "hintSolveBtn"})
        EXPECT_TRUE(enabled(b)) << b;
    EXPECT_FALSE(visible("hint1stPicUsedMark"));
    menu->closeWindow();

    gsm().cache.firstPicHintUsed();
    gsm().cache.removeLtrUsed();
    open();
    EXPECT_FALSE(enabled("show1stPicCoinBtn"));
    EXPECT_TRUE(enabled("show2ntPicCoinBtn"));
    EXPECT_FALSE(enabled("removeLettersBtn"));
    EXPECT_TRUE(visible("hint1stPicUsedMark"));
    EXPECT_TRUE(visible("hintRemoveUsedMark"));
    EXPECT_EQ(panel->find("show1stPicCoinBtn")->sprite()->picture, "button-grey");
    EXPECT_EQ(panel->find("hint1stPicUsedMark")->sprite()->picture, "done");
    // its icon fades with it; the mark and the rows still open keep their full colour
    EXPECT_FLOAT_EQ(panel->find("hint1stPicIcon")->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(panel->find("hintRemoveIcon")->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(panel->find("hint1stPicUsedMark")->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(panel->find("hint2ndPicIcon")->alpha(), 1.0f);
    // the coin balance plays no part
    gsm().deductCoins(gsm().getCoins());
    menu->closeWindow();
    open();
    EXPECT_TRUE(enabled("hintExposeBtn"));
    EXPECT_TRUE(enabled("hintSolveBtn"));
    menu->closeWindow();

    gsm().levelUp();   // a new level clears its hint flags
    open();
    EXPECT_TRUE(enabled("show1stPicCoinBtn"));
    EXPECT_TRUE(enabled("removeLettersBtn"));
    EXPECT_EQ(panel->find("show1stPicCoinBtn")->sprite()->picture, "button-deep-blue");
    EXPECT_FLOAT_EQ(panel->find("hint1stPicIcon")->alpha(), 1.0f);
    EXPECT_FALSE(visible("hint1stPicUsedMark"));
}

TEST_F(HintMenuTest, AHintClicksClosesAndReachesTheBoardOnceTheClosingClipHasPlayed) {
    const std::pair<const char*, const char*> cases[] = {
        {"ExporeButtonCallBack", "exposeButtonCallback"},
        {"removeButtonCallBack", "removeLetterCallback(false)"},
        {"solveButtonCallBack", "solveButtonCallback(false)"},
        {"showFirstPictureCallBack", "showFirstPicture(false)"},
        {"showSecondPictureCallBack", "showSecondPicture(false)"},
    };
    float hide = menu->animationLength("HideAni");
    EXPECT_FLOAT_EQ(hide, 0.25f);
    for (auto& [op, call] : cases) {
        board.calls.clear();
        open();
        ASSERT_TRUE(menu->callOperation(op));
        EXPECT_FALSE(menu->isShowing) << op;
        EXPECT_EQ(menu->ani->current(), "HideAni");
        EXPECT_EQ(sounds(), (Strings{"sound/ButtonClick_01", "sound/WindowDisappear_01"})) << op;
        step(hide - 0.05f);
        EXPECT_TRUE(board.calls.empty()) << op << " acted before the menu had closed";
        step(0.1f);
        EXPECT_EQ(board.calls, Strings{call}) << op;
        EXPECT_FALSE(panel->activeSelf()) << "closed menu leaves the screen";
    }
}

TEST_F(HintMenuTest, PictureHintsAreFreeTheFirstTimeEverThenPaid) {
    open();
    menu->showFirstPictureCallBack();
    step(0.5f);
    EXPECT_TRUE(gsm().isFree1stPicUsed());
    EXPECT_FALSE(gsm().isFree2ndPicUsed()) << "each picture has its own free use";
    gsm().levelUp();
    open();
    menu->showFirstPictureCallBack();
    step(0.5f);
    open();
    menu->showSecondPictureCallBack();
    step(0.5f);
    open();
    menu->showSecondPictureCallBack();
    step(0.5f);
    EXPECT_EQ(board.calls, (Strings{"showFirstPicture(false)", "showFirstPicture(true)", "showSecondPicture(false)",
                                    "showSecondPicture(true)"}));
    EXPECT_TRUE(gsm().isFree2ndPicUsed());
}

TEST_F(HintMenuTest, ATapWhileTheMenuIsClosingBuysNothingMore) {
    open();
    menu->removeButtonCallBack();
    menu->removeButtonCallBack();
    menu->ExporeButtonCallBack();
    menu->CloseButtonCallBack();
    menu->getCoinsCallBack();
    step(1.0f);
    EXPECT_EQ(board.calls, Strings{"removeLetterCallback(false)"});
    EXPECT_EQ(sounds(), (Strings{"sound/ButtonClick_01", "sound/WindowDisappear_01"}));
}

TEST_F(HintMenuTest, GetCoinsOpensTheCoinsMenuAtOnceAndCloses) {
    open();
    menu->getCoinsCallBack();
    EXPECT_EQ(board.calls, Strings{"getCoinButonCallback"});
    EXPECT_FALSE(menu->isShowing);
    step(1.0f);
    EXPECT_EQ(board.calls, Strings{"getCoinButonCallback"});
}

TEST_F(HintMenuTest, CloseButtonClosesWithItsSoundsAndReopeningRestoresTheWindow) {
    EXPECT_FALSE(menu->closeIfShowing()) << "the back key passes a closed menu by";
    open();
    // The back key acts as the close button.
    EXPECT_TRUE(menu->closeIfShowing());
    EXPECT_FALSE(menu->closeIfShowing());
    EXPECT_EQ(sounds(), (Strings{"sound/ButtonClick_01", "sound/WindowDisappear_01"}));
    step(0.5f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(board.calls.empty());
    open();
    Node* window = panel->find("hintWindow");
    EXPECT_FLOAT_EQ(window->scale().x, 1.0f) << "the closing clip's end size does not carry over";
    EXPECT_FLOAT_EQ(window->alpha(), 1.0f);
    EXPECT_TRUE(visible("hintWindow"));
}

TEST_F(HintMenuTest, ReopeningWhileTheClosingClipPlaysKeepsTheMenuOpen) {
    open();
    menu->CloseButtonCallBack();
    step(0.1f);
    menu->showWithAni();
    step(0.5f);
    EXPECT_TRUE(menu->isShowing);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HintMenuTest, WithoutAClosingClipAHintActsAfterAShortPause) {
    panel->find("hintWindow")->ensureAnimator() = Animator(panel->find("hintWindow"));
    EXPECT_FLOAT_EQ(menu->animationLength("HideAni"), HintMenu::kMissingClipSeconds);
    EXPECT_FLOAT_EQ(menu->animationLength("Nothing"), 0.05f);
    open();
    menu->solveButtonCallBack();
    step(1.0f / 60.0f);
    EXPECT_TRUE(board.calls.empty());
    step(0.05f);
    EXPECT_EQ(board.calls, Strings{"solveButtonCallback(false)"});
}

TEST_F(HintMenuTest, SoundsStayQuietWhileMuted) {
    gsm().setSoundMute(true);
    open();
    menu->ExporeButtonCallBack();
    EXPECT_TRUE(sounds().empty());
}
