#pragma once
// The fourteen quests: fixed one-time tasks that pay coins once the player claims them. The list
// comes from the quest text the game carries (data/quests.json), loaded once at start-up; the ids
// the player has claimed are kept under "cqids" and only ever grow.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/EventBus.hpp"

namespace wl {

enum class QuestType : int32_t {
    facebookShare = 0,
    twitterShare = 1,
    sendFeedback = 2,
    solveWithoutHint = 3,
    hintRemoveLetters = 4,
    hintExposeLetters = 5,
    hintSolve = 6,
    hintShowFirstP = 7,
    hintShowSecondP = 8,
    watchVideoAd = 9,
    ClaimDailyReward = 10,
    ClaimDailyRewardFor5Days = 11,
};

struct QuestModel {
    int32_t questId = 0;
    std::string description;
    int32_t rewardCoins = 0;
    QuestType type = QuestType::facebookShare;
    int32_t count = 0;   // 0 when the text gives none
};

// What a quest's row shows while the quest is current: the claim button, and for the in-a-row
// quests the progress ("3/10") until the count is reached.
struct QuestProgress {
    bool claimable = false;
    std::string progress;   // empty: no progress label
};

class QuestManager {
public:
    static inline const std::string KEY = "cqids";

    static QuestManager& instance();
    // Forgets the list and reads the claimed ids again from the store (its listeners stay, as the
    // composition root wired them). For tests.
    static void resetInstance();

    // Parses the quest text into quests_ (in the text's order). A text that does not parse, or a
    // member without an integer id, coins or type, is left out with a warning.
    void loadMetaData();
    // Splits quests_ into completedQuest and currentQuest.
    void updateQuestList();
    // Claims a quest: pays its coins once and keeps its id, both in one commit. False when it was
    // claimed before or is not claimable now (nothing changes then).
    bool markQuestCompleted(const QuestModel& quest);

    // The quest's claim condition, read from the player's progress now.
    static QuestProgress progressOf(const QuestModel& quest);
    bool isCompleted(int32_t questId) const;
    // Some current quest can be claimed now.
    bool anyClaimable() const;

    const std::vector<QuestModel>& quests() const { return quests_; }
    const std::vector<std::string>& completedQuestIds() const { return completedQuestIds_; }
    std::vector<QuestModel> completedQuest, currentQuest;

    // Listens to the play that makes quests claimable: the picture hints paid with coins set the
    // player's one-time marks, and a mark set for the first time asks the board to open the
    // quests after the level. (The letter hints' and the streaks' marks are set with their
    // achievements, by the social manager.)
    void listenTo(EventBus& events);
    void stopListening() { listening_.clear(); }

private:
    QuestManager();
    std::vector<QuestModel> quests_;
    std::vector<std::string> completedQuestIds_;
    std::vector<EventBus::Listening> listening_;
};

} // namespace wl
