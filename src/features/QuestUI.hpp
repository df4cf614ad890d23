#pragma once
// The Quests tab of the menu: two sub-tabs, the current quests and the completed ones, each a
// recycling list of QuestCell rows. A current quest whose condition is met shows a claim button;
// claiming pays its coins and moves it to the completed list for good.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"
#include "features/QuestManager.hpp"

namespace wl {

class RecyclingList;

class QuestUI : public Behaviour {
public:
    QuestUI();
    std::string className() const override { return "QuestUI"; }
    void start() override;

    void showWithAnimation();
    void closeWithAnimation();
    void refreshQuestList();
    void showQuestsWithDelay();
    void currentButtonClicked() { toggleCurrentNCompleted(true); }
    void completedButtonClicked() { toggleCurrentNCompleted(false); }
    void toggleCurrentNCompleted(bool currentSelected);

    static inline const std::string ALL_COMPLETED = "All quest are completed!";
    static inline const std::string NONE_COMPLETED = "No quest is completed yet!";
    static constexpr float kListDelay = 0.1f;

    bool isCurrentSelected = true;
    std::vector<QuestModel> allQuest;
    bool isShowing = false;
    NodeRef btnCurrentText, btnCompletedText, lblEmpty, questBG;
    RecyclingList* scrollView = nullptr;

private:
    void resolveReferences();
    void showSubTab();
    bool resolved_ = false;
    float keptOffset_ = 0;
};

// One row of the quest list.
class QuestCell : public Behaviour {
public:
    QuestCell();
    std::string className() const override { return "QuestCell"; }

    // Binds row `index` of the list the row belongs to.
    void onUpdateItem(int index);
    void onClaimButtonClicked();

    NodeRef lblQuest, lblProgress, lblCoins, btnClaim, bgLight, bgDark, doneMark;
    std::optional<QuestModel> questModel;

private:
    void resolveReferences();
    QuestUI* questUI() const;
    bool resolved_ = false;
};

} // namespace wl
