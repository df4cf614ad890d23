// The quest list, its claim conditions, and claims that pay once and survive a crash.
#include <gtest/gtest.h>

#include "core/CoreFixture.hpp"
#include "core/GameEvents.hpp"
#include "features/QuestManager.hpp"

namespace wl::test {

namespace {

class QuestManagerTest : public CoreTest {
protected:
    QuestManagerTest() {
        QuestManager::resetInstance();
        loadCatalogue();
        gsm().createDefaultGameState();
        storeData::replaceTexts(std::nullopt);   // the game's own quest text
        quests().loadMetaData();
        claimed = gameEvents().listen<QuestClaimed>([this](const QuestClaimed& e) { claims.push_back(e.questId); });
    }
    ~QuestManagerTest() override { QuestManager::resetInstance(); }
    QuestManager& quests() { return QuestManager::instance(); }
    const QuestModel& quest(int id) {
        for (const QuestModel& q : quests().quests())
            if (q.questId == id) return q;
        throw std::runtime_error("no quest " + std::to_string(id));
    }
    std::vector<int> claims;
    EventBus::Listening claimed;
};

TEST_F(QuestManagerTest, TheGamesQuestTextGivesFourteenQuestsInItsOrder) {
    const auto& all = quests().quests();
    ASSERT_EQ(all.size(), 14u);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].questId, int(i) + 1);
    EXPECT_EQ(all[0].description, "Use Facebook share from settings");
    EXPECT_EQ(all[0].count, 0);   // no "cn"
    EXPECT_EQ(all[4].description, "Solve 10 quests in a row without using hint.");
    EXPECT_EQ(all[4].rewardCoins, 15);
    EXPECT_EQ(all[4].type, QuestType::solveWithoutHint);
    EXPECT_EQ(all[4].count, 10);
    EXPECT_EQ(all[13].type, QuestType::ClaimDailyRewardFor5Days);
    EXPECT_EQ(all[13].count, 5);

    quests().updateQuestList();
    EXPECT_EQ(quests().currentQuest.size(), 14u);
    EXPECT_TRUE(quests().completedQuest.empty());
}

TEST_F(QuestManagerTest, BadMembersAreLeftOutAndTheRestKept) {
    auto texts = smallCatalogue();
    texts.questData = R"({"2":{"c":5,"q":"b","t":9}, "x":{"c":1,"q":"a","t":0}, "3":{"c":"1","q":"c","t":0},
                          "1":{"c":7,"q":"a","t":3,"cn":4}, "4":[1]})";
    storeData::replaceTexts(texts);
    quests().loadMetaData();
    ASSERT_EQ(quests().quests().size(), 2u);
    EXPECT_EQ(quests().quests()[0].questId, 2);   // the text's order, not the ids'
    EXPECT_EQ(quests().quests()[1].count, 4);

    texts.questData = "{not json";
    storeData::replaceTexts(texts);
    quests().loadMetaData();
    EXPECT_TRUE(quests().quests().empty());
}

TEST_F(QuestManagerTest, EachTypeBecomesClaimableByItsOwnMark) {
    struct Case {
        int quest;
        std::function<void()> doIt;
    };
    std::vector<Case> cases = {
        {1, [&] { gsm().setFbSharedForCoinsDone(); }},
        {2, [&] { gsm().setTwitterSharedForCoinsDone(); }},
        {3, [&] { gsm().setFeedbackSentForCoinsDone(); }},
        {7, [&] { gsm().setRemoveHintUsed(true); }},
        {8, [&] { gsm().setExposeHintUsed(true); }},
        {9, [&] { gsm().setSolveHintUsed(true); }},
        {10, [&] { gsm().setShowFPicUsed(true); }},
        {11, [&] { gsm().setShowSPicUsed(true); }},
        {12, [&] { gsm().setVideoAdWatched(true); }},
        {13, [&] { gsm().setDailyRewardClaimed(1); }},
        {14, [&] { gsm().setDailyRewardClaimed(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("quest " + std::to_string(c.quest));
        EXPECT_FALSE(QuestManager::progressOf(quest(c.quest)).claimable);
        EXPECT_FALSE(quests().markQuestCompleted(quest(c.quest)));   // nothing to claim yet
        c.doIt();
        EXPECT_TRUE(QuestManager::progressOf(quest(c.quest)).claimable);
    }
    EXPECT_TRUE(claims.empty());
}

TEST_F(QuestManagerTest, TheInARowQuestsShowTheirProgressUntilTheCountIsReached) {
    gsm().setSolveCount(3);
    EXPECT_EQ(QuestManager::progressOf(quest(4)).progress, "3/5");
    EXPECT_EQ(QuestManager::progressOf(quest(5)).progress, "3/10");
    EXPECT_EQ(QuestManager::progressOf(quest(6)).progress, "3/15");
    EXPECT_FALSE(QuestManager::progressOf(quest(4)).claimable);
    gsm().setSolveCount(5);
    EXPECT_TRUE(QuestManager::progressOf(quest(4)).claimable);
    EXPECT_EQ(QuestManager::progressOf(quest(4)).progress, "");
    EXPECT_EQ(QuestManager::progressOf(quest(5)).progress, "5/10");
}

TEST_F(QuestManagerTest, AClaimPaysOnceInOneCommitAndSurvivesACrashAndARestart) {
    gsm().setVideoAdWatched(true);
    int64_t before = gsm().getCoins();
    fakes.prefs.resetFlushCount();
    ASSERT_TRUE(quests().markQuestCompleted(quest(12)));
    EXPECT_EQ(fakes.prefs.flushCount(), 1);   // coins and the id together
    EXPECT_EQ(gsm().getCoins(), before + 5);
    EXPECT_EQ(stored(QuestManager::KEY), "12");
    EXPECT_EQ(claims, std::vector<int>{12});

    // A second tap, and a second claim through a stale row, pay nothing.
    EXPECT_FALSE(quests().markQuestCompleted(quest(12)));
    EXPECT_EQ(gsm().getCoins(), before + 5);
    EXPECT_EQ(claims.size(), 1u);

    // The app is killed right after: both the coins and the claim are there on the next start.
    fakes.prefs.crash();
    restart();
    QuestManager::resetInstance();
    quests().loadMetaData();
    EXPECT_EQ(gsm().getCoins(), before + 5);
    EXPECT_TRUE(quests().isCompleted(12));
    EXPECT_FALSE(quests().markQuestCompleted(quest(12)));
    quests().updateQuestList();
    ASSERT_EQ(quests().completedQuest.size(), 1u);
    EXPECT_EQ(quests().completedQuest[0].questId, 12);
    EXPECT_EQ(quests().currentQuest.size(), 13u);
}

TEST_F(QuestManagerTest, AStaleClaimOfAStreakThatWasResetPaysNothing) {
    gsm().setSolveCount(5);
    QuestModel q = quest(4);
    gsm().setSolveCount(0);   // a letter hint since the row was bound
    int64_t before = gsm().getCoins();
    EXPECT_FALSE(quests().markQuestCompleted(q));
    EXPECT_EQ(gsm().getCoins(), before);
    EXPECT_FALSE(quests().isCompleted(4));
}

TEST_F(QuestManagerTest, PaidHintsAndStreaksSetTheirMarksOnceAndAskForTheQuests) {
    int asked = 0;
    auto l = gameEvents().listen<QuestBecameClaimable>([&](const QuestBecameClaimable&) { ++asked; });
    gameEvents().send(HintUsed{Hint::ExposeLetter});   // a free use does not count
    EXPECT_FALSE(gsm().exposeHintUsed());
    for (Hint h : {Hint::ExposeLetter, Hint::RemoveLetters, Hint::SolveQuestion, Hint::FirstPicture, Hint::SecondPicture})
        gameEvents().send(HintPaidFor{h});
    EXPECT_TRUE(gsm().exposeHintUsed() && gsm().removeHintUsed() && gsm().solveHintUsed() && gsm().showFPicUsed() &&
                gsm().showSPicUsed());
    EXPECT_EQ(asked, 5);
    gameEvents().send(HintPaidFor{Hint::ExposeLetter});   // already marked: not asked again
    EXPECT_EQ(asked, 5);

    for (int n = 1; n <= 15; ++n) gsm().setSolveCount(n);
    EXPECT_TRUE(gsm().solveWOH5() && gsm().solveWOH10() && gsm().solveWOH15());
    EXPECT_EQ(asked, 8);
    gsm().setSolveCount(0);
    for (int n = 1; n <= 5; ++n) gsm().setSolveCount(n);
    EXPECT_EQ(asked, 8);
}

} // namespace

} // namespace wl::test
