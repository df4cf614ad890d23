#include "features/QuestUI.hpp"

#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "engine/Engine.hpp"
#include "engine/RecyclingList.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {
// Sub-tab captions: the selected one blue, the other white.
constexpr Color kSelectedCaption{0, 0, 255, 255};
constexpr Color kOtherCaption{255, 255, 255, 255};
} // namespace

// ------------------------------------------------------------------ QuestUI

QuestUI::QuestUI() {
    // The menu works while the game is stopped.
    setRealTime(true);
    defineOperation("currentButtonClicked", [this] { currentButtonClicked(); });
    defineOperation("completedButtonClicked", [this] { completedButtonClicked(); });
    defineOperation("showQuestsWithDelay", [this] { showQuestsWithDelay(); });
}

void QuestUI::resolveReferences() {
    if (resolved_ || !node()) return;
    resolved_ = true;
    auto ref = [this](const char* name) { return NodeRef(node()->find(name)); };
    btnCurrentText = ref("btnCurrentText");
    btnCompletedText = ref("btnCompletedText");
    lblEmpty = ref("lblEmpty");
    questBG = ref("questBG");
    if (Node* n = node()->find("scrollView")) scrollView = n->getBehaviour<RecyclingList>();
    if (scrollView)
        scrollView->onUpdateItem = [](Node* row, int index) {
            if (auto* cell = row->getBehaviour<QuestCell>()) cell->onUpdateItem(index);
        };
}

void QuestUI::start() { resolveReferences(); }

void QuestUI::showWithAnimation() {
    resolveReferences();
    isShowing = true;
    if (node()) node()->show();
    isCurrentSelected = true;
    // The current sub-tab's own background and captions too, whichever was shown last.
    showSubTab();
    if (BoardLink* board = directory().board()) board->setShouldShowQuestUI(false);
    refreshQuestList();
    keptOffset_ = 0;   // a new opening starts at the top
}

void QuestUI::refreshQuestList() {
    resolveReferences();
    // After a claim the list stays where the player was.
    keptOffset_ = scrollView ? scrollView->offset() : 0;
    if (scrollView) scrollView->setItemCount(0);
    allQuest.clear();
    cancelInvoke("showQuestsWithDelay");
    invoke("showQuestsWithDelay", kListDelay, [this] { showQuestsWithDelay(); });
}

void QuestUI::showQuestsWithDelay() {
    resolveReferences();
    QuestManager& quests = QuestManager::instance();
    quests.updateQuestList();
    allQuest = isCurrentSelected ? quests.currentQuest : quests.completedQuest;
    if (scrollView) {
        scrollView->setItemCount(int(allQuest.size()));
        scrollView->scrollTo(keptOffset_, false);
        scrollView->refresh();
    }
    if (Node* empty = lblEmpty.get()) {
        if (allQuest.empty()) {
            empty->setText(isCurrentSelected ? ALL_COMPLETED : NONE_COMPLETED);
            empty->show();
        } else {
            empty->hide();
        }
    }
}

void QuestUI::showSubTab() {
    if (questBG) questBG->setSprite(isCurrentSelected ? "questAlertBG1" : "questAlertBG2");
    if (Node* t = btnCurrentText.get(); t && t->text()) t->text()->style.color = isCurrentSelected ? kSelectedCaption : kOtherCaption;
    if (Node* t = btnCompletedText.get(); t && t->text()) t->text()->style.color = isCurrentSelected ? kOtherCaption : kSelectedCaption;
}

void QuestUI::toggleCurrentNCompleted(bool currentSelected) {
    resolveReferences();
    isCurrentSelected = currentSelected;
    showSubTab();
    keptOffset_ = 0;
    if (scrollView) scrollView->setItemCount(0);
    cancelInvoke("showQuestsWithDelay");
    invoke("showQuestsWithDelay", kListDelay, [this] { showQuestsWithDelay(); });
}

void QuestUI::closeWithAnimation() {
    ZOQSoundMgr::playSoundWithName(AppMacros::ZOQ_SOUND_WINDOW_DISAPPEAR, services().audio);
    cancelInvoke("showQuestsWithDelay");
    if (node()) node()->hide();
    isShowing = false;
}

// ------------------------------------------------------------------ QuestCell

QuestCell::QuestCell() {
    setRealTime(true);
    defineOperation("onClaimButtonClicked", [this] { onClaimButtonClicked(); });
}

void QuestCell::resolveReferences() {
    if (resolved_ || !node()) return;
    resolved_ = true;
    auto ref = [this](const char* name) { return NodeRef(node()->find(name)); };
    lblQuest = ref("lblQuest");
    lblProgress = ref("lblProgress");
    lblCoins = ref("lblReward");   // "lblCoins" is the board's coin counter
    btnClaim = ref("btnClaim");
    bgLight = ref("bgLight");
    bgDark = ref("bgDark");
    doneMark = ref("doneMark");
}

QuestUI* QuestCell::questUI() const {
    for (Node* p = node(); p; p = p->parent())
        if (auto* ui = p->getBehaviour<QuestUI>()) return ui;
    return nullptr;
}

void QuestCell::onUpdateItem(int index) {
    resolveReferences();
    QuestUI* ui = questUI();
    questModel.reset();
    if (!ui || index < 0 || size_t(index) >= ui->allQuest.size()) return;
    questModel = ui->allQuest[size_t(index)];
    const QuestModel& q = *questModel;
    if (lblQuest) lblQuest->setText(q.description);
    if (lblCoins) lblCoins->setText("+" + std::to_string(q.rewardCoins));
    // Rows alternate their backgrounds.
    if (bgLight) bgLight->setActive(index % 2 == 0);
    if (bgDark) bgDark->setActive(index % 2 != 0);
    if (btnClaim) btnClaim->hide();
    if (lblProgress) lblProgress->hide();
    if (doneMark) doneMark->setActive(!ui->isCurrentSelected);
    if (!ui->isCurrentSelected) return;
    QuestProgress p = QuestManager::progressOf(q);
    if (p.claimable && btnClaim) btnClaim->show();
    if (!p.progress.empty() && lblProgress) {
        lblProgress->setText(p.progress);
        lblProgress->show();
    }
}

void QuestCell::onClaimButtonClicked() {
    if (!questModel) return;
    QuestUI* ui = questUI();
    QuestManager::instance().markQuestCompleted(*questModel);
    // The row shows its quest no more until the list is bound again: a second tap pays nothing.
    questModel.reset();
    if (btnClaim) btnClaim->hide();
    if (ui) ui->refreshQuestList();
}

} // namespace wl
