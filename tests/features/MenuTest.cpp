// The menu on a live game screen: its tabs, the quest rows and their claims, the category switch,
// and the board opening it by itself.
#include "board/BoardFixture.hpp"
#include "core/GameEvents.hpp"
#include "core/PlayerAction.hpp"
#include "features/CategoryUI.hpp"
#include "features/MenuUI.hpp"
#include "features/QuestManager.hpp"
#include "features/QuestUI.hpp"
#include "engine/RecyclingList.hpp"

using namespace wl;
using namespace wl::test;

namespace {

class MenuTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        storeData::replaceTexts(std::nullopt);   // the game's own quests and levels
        ZOQStoreManager::instance().clear();
        ZOQStoreManager::instance().loadMetaData();
        QuestManager::resetInstance();
        QuestManager::instance().loadMetaData();
        GameStateManager::Instance().isFirstRun = false;
        GameStateManager::Instance().firstLevelDone();
    }
    void TearDown() override {
        QuestManager::resetInstance();
        BoardFixture::TearDown();
    }
    MenuUI* menu() const { return find("menu")->getBehaviour<MenuUI>(); }
    QuestUI* quests() const { return find("questUI")->getBehaviour<QuestUI>(); }
    RecyclingList* list() const { return find("scrollView")->getBehaviour<RecyclingList>(); }
    Node* row(int index) const { return list()->cellFor(index); }
    std::string textOf(Node* n, const std::string& child) const {
        Node* c = n ? n->find(child) : nullptr;
        return c && c->text() ? c->text()->text : std::string();
    }
    bool shown(Node* n, const std::string& child) const {
        Node* c = n ? n->find(child) : nullptr;
        return c && c->activeSelf();
    }
    void openMenu() {
        engine().tapNode(engine().findButtonFor("GameScene.menuButtonClicked"));
        step(0.5f);
    }
};

TEST_F(MenuTest, TheMenuButtonOpensTheQuestsWithEveryQuestCurrentAndNoneCompleted) {
    open();
    openMenu();
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_EQ(textOf(find("menuWindow"), "title"), "Quests");
    EXPECT_EQ(sprite("questIcon"), "qIcon_selected");
    EXPECT_EQ(sprite("categoryIcon"), "iconCat");
    EXPECT_EQ(list()->itemCount(), 14);
    EXPECT_EQ(textOf(row(0), "lblQuest"), "Use Facebook share from settings");
    EXPECT_EQ(textOf(row(0), "lblReward"), "+15");
    EXPECT_FALSE(shown(row(0), "btnClaim"));
    EXPECT_EQ(textOf(row(3), "lblProgress"), "0/5");
    // Only the rows in view exist, however long the list.
    EXPECT_LT(list()->cells().size(), 14u);

    quests()->completedButtonClicked();
    step(0.2f);
    EXPECT_EQ(sprite("questBG"), "questAlertBG2");
    EXPECT_EQ(list()->itemCount(), 0);
    EXPECT_TRUE(shown(find("questUI"), "lblEmpty"));
    EXPECT_EQ(textOf(find("questUI"), "lblEmpty"), "No quest is completed yet!");

    // Opening it again while it shows changes nothing.
    menu()->showWithAnimation(true);
    EXPECT_EQ(textOf(find("menuWindow"), "title"), "Quests");
}

TEST_F(MenuTest, TheInARowProgressFollowsTheStreakAndALetterHintResetsIt) {
    GameStateManager::Instance().setSolveCount(3);
    open();
    openMenu();
    EXPECT_EQ(textOf(row(3), "lblProgress"), "3/5");
    EXPECT_EQ(textOf(row(4), "lblProgress"), "3/10");
    EXPECT_EQ(textOf(row(5), "lblProgress"), "3/15");
    menu()->hideWithAnimation();
    step(0.5f);
    board()->exposeButtonCallback();   // the first expose is free, and still a hint
    openMenu();
    EXPECT_EQ(textOf(row(3), "lblProgress"), "0/5");
    EXPECT_EQ(textOf(row(5), "lblProgress"), "0/15");
}

TEST_F(MenuTest, AClaimPaysOnceAndMovesTheRowToTheCompletedList) {
    GameStateManager::Instance().setVideoAdWatched(true);
    open();
    openMenu();
    list()->scrollTo(11 * list()->rowHeight(), false);
    step(0.1f);
    Node* video = row(11);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(textOf(video, "lblQuest"), "Watch a video Ad to earn coins.");
    ASSERT_TRUE(shown(video, "btnClaim"));
    int64_t before = coins();
    Node* claim = video->find("btnClaim");
    EXPECT_TRUE(engine().tapNode(claim));
    EXPECT_FALSE(engine().tapNode(claim));   // the button went with the first tap
    EXPECT_EQ(coins(), before + 5);
    EXPECT_EQ(find("lblCoins")->text()->text, std::to_string(before + 5));
    step(0.2f);
    EXPECT_EQ(list()->itemCount(), 13);
    quests()->completedButtonClicked();
    step(0.2f);
    ASSERT_EQ(list()->itemCount(), 1);
    EXPECT_EQ(textOf(row(0), "lblQuest"), "Watch a video Ad to earn coins.");
    EXPECT_FALSE(shown(row(0), "btnClaim"));
    EXPECT_TRUE(shown(row(0), "doneMark"));
    EXPECT_EQ(coins(), before + 5);
}

TEST_F(MenuTest, ScrollingRebindsTheRowObjectsToTheRowsInView) {
    open();
    openMenu();
    list()->scrollTo(list()->maxOffset(), false);
    step(0.1f);
    ASSERT_NE(row(13), nullptr);
    EXPECT_EQ(textOf(row(13), "lblQuest"), "Claim Daily Reward 5 consective days.");
    EXPECT_EQ(row(0), nullptr);
    // Every row object shows a different row.
    std::set<std::string> texts;
    for (auto& c : list()->cells())
        if (c->activeSelf()) texts.insert(textOf(c.get(), "lblQuest"));
    EXPECT_EQ(texts.size(), size_t(std::count_if(list()->cells().begin(), list()->cells().end(),
                                                 [](const NodeRef& c) { return c->activeSelf(); })));
}

TEST_F(MenuTest, AQuestMadeClaimableDuringALevelOpensTheQuestsAfterIt) {
    GameStateManager::Instance().freeExposeUsed();   // the next expose is paid
    GameStateManager::Instance().addCoins(100);
    fakes.prefs.setInt(GameScene::ZOQ_LEVEL, 1);
    GameScene* b = open();
    b->exposeButtonCallback();
    EXPECT_TRUE(GameStateManager::Instance().exposeHintUsed());
    EXPECT_TRUE(b->shouldShowQuestUI);
    b->solveButtonCallback(false);   // the first solve is free
    ASSERT_TRUE(b->isQuestComplete);
    step(1.6f);
    b->awardCoinNLoadNextLevel();
    step(3.0f);
    ASSERT_TRUE(menu()->isShowing);
    EXPECT_EQ(textOf(find("menuWindow"), "title"), "Quests");
    EXPECT_FALSE(b->shouldShowQuestUI);   // the quest list took the request
    step(0.2f);
    EXPECT_TRUE(shown(row(7), "btnClaim"));   // "Spend coins to use Hint 'Expose Letter'"
}

TEST_F(MenuTest, SwitchingCategoryShowsItsOwnLevelWithItsOwnLettersAndIsKept) {
    GameScene* b = open();
    ASSERT_EQ(GameStateManager::Instance().userCategory(), UserInfo::DEF_CAT);
    std::string generalWord = b->firstWord() + b->secondWord();
    tapLetter(std::string(1, generalWord[0]));
    tapLetter(std::string(1, generalWord[1]));
    std::string typed = b->typedAnswer();
    ASSERT_EQ(typed.size(), 2u);
    openMenu();
    menu()->categoryButtonClicked();
    EXPECT_EQ(sprite("generalIcon"), "pic-selected");
    // The selected category again: nothing, and the menu stays.
    engine().tapNode(find("generalIcon"));
    EXPECT_TRUE(menu()->isShowing);

    engine().tapNode(find("logoIcon"));
    EXPECT_FALSE(menu()->isShowing);
    EXPECT_EQ(GameStateManager::Instance().userCategory(), UserInfo::LOGO_CAT);
    EXPECT_EQ(sprite("logoIcon"), "logo-selected");
    EXPECT_EQ(sprite("generalIcon"), "pic");
    std::string logoWord = ZOQStoreManager::instance().getLevelWord(GameStateManager::Instance().getUserLevel());
    EXPECT_EQ(b->firstWord() + (b->secondWord().empty() ? "" : "-" + b->secondWord()), logoWord);
    // None of the general level's letters on the logo level, and logo's taps kept apart.
    EXPECT_EQ(b->typedAnswer(), "");
    EXPECT_EQ(sprite("background"), "logo-background");
    EXPECT_EQ(sprite("HintArea"), "logo-hintAreaBg");
    EXPECT_EQ(sprite("imgPlayAreaError"), "logo-playAreaBg");
    step(1.0f);

    // Back to general: its two letters are where the player left them.
    openMenu();
    menu()->categoryButtonClicked();
    engine().tapNode(find("generalIcon"));
    EXPECT_EQ(b->typedAnswer(), typed);
    EXPECT_EQ(sprite("background"), "background");

    // The choice survives a restart.
    step(1.0f);
    openMenu();
    menu()->categoryButtonClicked();
    engine().tapNode(find("kidIcon"));
    fakes.prefs.crash();
    reopen();
    EXPECT_EQ(GameStateManager::Instance().userCategory(), UserInfo::KID_CAT);
    EXPECT_EQ(sprite("background"), "kid-background");
}

TEST_F(MenuTest, TheBackKeyClosesTheMenuFirst) {
    open();
    openMenu();
    board()->hintButtonCallback();
    step(0.5f);
    ASSERT_TRUE(directory().hintMenu()->isOpen());
    directory().gameController()->backKeyPressed();
    EXPECT_FALSE(menu()->isShowing);
    EXPECT_TRUE(directory().hintMenu()->isOpen());
    directory().gameController()->backKeyPressed();
    EXPECT_FALSE(directory().hintMenu()->isOpen());
}

} // namespace
