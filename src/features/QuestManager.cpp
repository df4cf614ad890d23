#include "features/QuestManager.hpp"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQStoreManager.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Log.hpp"

namespace wl {

namespace {

std::optional<int32_t> intMember(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    if (it == o.end() || !it->is_number_integer()) return std::nullopt;
    auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return int32_t(v);
}

std::optional<int32_t> questIdOf(const std::string& name) {
    if (name.empty() || name.size() > 9 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return int32_t(std::stol(name));
}

} // namespace

QuestManager& QuestManager::instance() {
    static QuestManager manager;
    return manager;
}

void QuestManager::resetInstance() {
    QuestManager& m = instance();
    m.quests_.clear();
    m.completedQuest.clear();
    m.currentQuest.clear();
    m.completedQuestIds_ = ZOQUtill::getEncryptedList(KEY);
}

QuestManager::QuestManager() { completedQuestIds_ = ZOQUtill::getEncryptedList(KEY); }

void QuestManager::loadMetaData() {
    // The claims as this run's store has them (the manager may have been made before it opened).
    completedQuestIds_ = ZOQUtill::getEncryptedList(KEY);
    quests_.clear();
    // Members in the order of the text, so the list keeps it.
    auto text = storeData::questData();
    nlohmann::ordered_json root = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false, true);
    if (!root.is_object()) {
        logWarning("The quest list does not parse; no quests this run");
        return;
    }
    for (auto& [name, value] : root.items()) {
        auto id = questIdOf(name);
        std::optional<int32_t> coins, type;
        auto q = value.is_object() ? value.find("q") : value.end();
        if (value.is_object()) {
            coins = intMember(value, "c");
            type = intMember(value, "t");
        }
        if (!id || !coins || !type || q == value.end() || !q->is_string()) {
            logWarning("Quest \"" + name + "\" is left out: it needs an id, \"c\", \"q\" and \"t\"");
            continue;
        }
        QuestModel m;
        m.questId = *id;
        m.description = q->get<std::string>();
        m.rewardCoins = *coins;
        m.type = QuestType(*type);
        m.count = intMember(value, "cn").value_or(0);
        quests_.push_back(std::move(m));
    }
}

bool QuestManager::isCompleted(int32_t questId) const {
    std::string id = std::to_string(questId);
    return std::find(completedQuestIds_.begin(), completedQuestIds_.end(), id) != completedQuestIds_.end();
}

void QuestManager::updateQuestList() {
    completedQuest.clear();
    currentQuest.clear();
    for (const QuestModel& q : quests_) (isCompleted(q.questId) ? completedQuest : currentQuest).push_back(q);
}

QuestProgress QuestManager::progressOf(const QuestModel& quest) {
    const GameStateManager& gsm = GameStateManager::Instance();
    QuestProgress p;
    switch (quest.type) {
    case QuestType::facebookShare: p.claimable = gsm.isFbSharedForCoins(); break;
    case QuestType::twitterShare: p.claimable = gsm.isTwitterSharedForCoins(); break;
    case QuestType::sendFeedback: p.claimable = gsm.isFeedbackSentForCoins(); break;
    case QuestType::solveWithoutHint:
        p.claimable = gsm.solveCount() >= quest.count;
        if (!p.claimable) p.progress = std::to_string(gsm.solveCount()) + "/" + std::to_string(quest.count);
        break;
    case QuestType::hintRemoveLetters: p.claimable = gsm.removeHintUsed(); break;
    case QuestType::hintExposeLetters: p.claimable = gsm.exposeHintUsed(); break;
    case QuestType::hintSolve: p.claimable = gsm.solveHintUsed(); break;
    // The two picture hints count once they were paid for with coins.
    case QuestType::hintShowFirstP: p.claimable = gsm.showFPicUsed(); break;
    case QuestType::hintShowSecondP: p.claimable = gsm.showSPicUsed(); break;
    case QuestType::watchVideoAd: p.claimable = gsm.videoAdWatched(); break;
    // The daily-reward quests go by the count they ask for: one claim, or five days in a row.
    case QuestType::ClaimDailyReward:
    case QuestType::ClaimDailyRewardFor5Days:
        if (quest.count == 1) p.claimable = gsm.isDailyRewardClaimed();
        else if (quest.count == 5) p.claimable = gsm.isDailyRewardClaimedConnsective5Days();
        break;
    }
    return p;
}

bool QuestManager::anyClaimable() const {
    return std::any_of(quests_.begin(), quests_.end(),
                       [this](const QuestModel& q) { return !isCompleted(q.questId) && progressOf(q).claimable; });
}

bool QuestManager::markQuestCompleted(const QuestModel& quest) {
    if (isCompleted(quest.questId)) return false;
    // A row bound earlier may still show a claim its quest no longer has (a hint since reset the
    // streak): nothing is paid for it.
    if (!progressOf(quest).claimable) return false;
    {
        // The coins and the claimed id reach the disk together, or neither does.
        PlayerAction action;
        completedQuestIds_.push_back(std::to_string(quest.questId));
        GameStateManager::Instance().addCoins(quest.rewardCoins);
        ZOQUtill::saveEncryptedList(KEY, completedQuestIds_);
    }
    gameEvents().send(QuestClaimed{quest.questId});
    if (BoardLink* board = directory().board()) board->upDateCoinsOnScreen();
    return true;
}

void QuestManager::listenTo(EventBus& events) {
    listening_.clear();
    // A one-time mark set for the first time makes its quest claimable: the quests open after
    // the level.
    auto mark = [](bool already, auto set) {
        if (already) return;
        set();
        gameEvents().send(QuestBecameClaimable{});
    };
    // The picture hints' marks; the letter hints' and the streaks' marks go with their
    // achievements (services/SocialManager).
    listening_.push_back(events.listen<HintPaidFor>([mark](const HintPaidFor& e) {
        GameStateManager& gsm = GameStateManager::Instance();
        if (e.hint == Hint::FirstPicture) mark(gsm.showFPicUsed(), [&] { gsm.setShowFPicUsed(true); });
        if (e.hint == Hint::SecondPicture) mark(gsm.showSPicUsed(), [&] { gsm.setShowSPicUsed(true); });
    }));
}

} // namespace wl
