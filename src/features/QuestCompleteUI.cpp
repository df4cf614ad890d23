#include "features/QuestCompleteUI.hpp"

#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"

namespace wl {

QuestCompleteUI::QuestCompleteUI() {
    declareParam("bonusHint", ParamKind::NodeName, false);
    declareParam("lblCoins", ParamKind::NodeName, false);   // the board has a "lblCoins" of its own
    declareParam("MaxCoinForBonus", ParamKind::Integer, false);
    for (const char* key : {"bonus2x", "bonus3x", "bonus4x", "bonus5x", "bonus10x"}) declareParam(key, ParamKind::Picture, false);
    for (const char* key : {"windowHeight", "backY", "windowHeightWithBonus", "backYWithBonus"})
        declareParam(key, ParamKind::Number, false);
    defineOperation("showBackBtnWithDelay", [this] { showBackBtnWithDelay(); });
    defineOperation("showRewarededVideo", [this] { showRewarededVideo(); });
    defineOperation("claimButtonClicked", [this] { claimButtonClicked(); });
}

BoardLink* QuestCompleteUI::board() const { return gameRef ? gameRef : directory().board(); }

void QuestCompleteUI::takeReferences() {
    lblCoins = ref("lblCoins");
    lblWord = ref("lblWord");
    btnBonusCoins = ref("btnBonusCoins");
    btnBack = ref("btnBack");
    bonusHint_ = NodeRef(node()->find(param<std::string>("bonusHint", "qcBonusHint")));
    MaxCoinForBonus = param<int32_t>("MaxCoinForBonus", MaxCoinForBonus);
    bonus2x = param<std::string>("bonus2x", bonus2x);
    bonus3x = param<std::string>("bonus3x", bonus3x);
    bonus4x = param<std::string>("bonus4x", bonus4x);
    bonus5x = param<std::string>("bonus5x", bonus5x);
    bonus10x = param<std::string>("bonus10x", bonus10x);
}

void QuestCompleteUI::fitWindow(bool withBonus) {
    // The window grows to make room for the bonus offer; the layout gives both sizes.
    Node* w = window();
    Node* back = btnBack.get();
    if (!w || !back || w == node()) return;
    std::string sfx = withBonus ? "WithBonus" : "";
    w->setSize({w->size().x, param<float>("windowHeight" + sfx, w->size().y)});
    back->setPosition({back->position().x, param<float>("backY" + sfx, back->position().y)});
}

void QuestCompleteUI::start() { resolveReferences(); }

void QuestCompleteUI::showWithAnimation(int32_t coins, const std::string& word) {
    resolveReferences();
    Node* self = node();
    if (!self) return;
    cancelInvoke("showBackBtnWithDelay");
    videoPending_ = false;

    // 1.
    if (Node* b = btnBonusCoins.get()) b->hide();
    if (Node* h = bonusHint_.get()) h->hide();
    if (Node* b = btnBack.get()) b->show();
    // 2. a bonus on offer: the way on comes a little later
    if (shouldShowBonusCoins()) {
        if (Node* b = btnBack.get()) b->hide();
        if (Node* b = btnBonusCoins.get()) b->show();
        if (Node* h = bonusHint_.get()) {
            h->setText("Watch a video for +" + std::to_string(rewardCoins) + " coins");
            h->show();
        }
        invoke("showBackBtnWithDelay", kBackButtonDelay, [this] { showBackBtnWithDelay(); });
    }
    fitWindow(rewardCoins > 0);
    // 3.
    directory().advertising().hideBannerAds();
    openPanel();
    coins_ = coins;
    if (Node* l = lblWord.get()) l->setText(word);
    if (Node* l = lblCoins.get()) l->setText("+" + std::to_string(coins) + " Coins");
    // 4.
    gameEvents().send(LevelCompleteShown{});
}

bool QuestCompleteUI::shouldShowBonusCoins() {
    resolveReferences();
    rewardCoins = 0;
    if (!directory().advertising().isRewardedAdAvailable()) return false;
    BoardLink* b = board();
    // The bonus tops the level's coins up to MaxCoinForBonus, when that is an even multiple.
    int64_t c = b ? b->questCompleteCoins() : coins_;
    int64_t m = MaxCoinForBonus;
    if (m - c <= 0) return false;
    std::string picture;
    if (m == 10 * c) picture = bonus10x;
    else if (m == 2 * c) picture = bonus2x;
    else if (m == 3 * c) picture = bonus3x;
    else if (m == 4 * c) picture = bonus4x;
    else if (m == 5 * c) picture = bonus5x;
    else return false;
    rewardCoins = int32_t(m - c);
    if (Node* btn = btnBonusCoins.get()) btn->setSprite(picture);
    return true;
}

void QuestCompleteUI::showBackBtnWithDelay() {
    if (Node* b = btnBack.get()) b->show();
}

void QuestCompleteUI::showRewarededVideo() {
    // One video per offer: a second tap while the first is on would pay twice.
    if (!isShowing || videoPending_) return;
    Advertising& ads = directory().advertising();
    videoPending_ = true;
    auto life = node() ? node()->lifeToken() : std::weak_ptr<bool>{};
    ads.showRewardedVideo([this, life] {
        if (life.expired()) return;
        if (!videoPending_) return;   // paid once already
        videoPending_ = false;
        int32_t bonus = rewardCoins;
        rewardCoins = 0;
        BoardLink* b = board();
        if (bonus > 0) {
            PlayerAction action;
            GameStateManager::Instance().addCoins(bonus);
            // The player went on while the video played: the coins are theirs, the flight has left.
            if (!isShowing) {
                if (b) b->upDateCoinsOnScreen();
                return;
            }
            if (b) b->setQuestCompleteCoins(b->questCompleteCoins() + bonus);
        }
        claimButtonClicked();
    });
}

void QuestCompleteUI::claimButtonClicked() {
    // The way on counts once per solved level (the button and the Enter key both lead here).
    if (!isShowing) return;
    closeNow();
    cancelInvoke("showBackBtnWithDelay");
    directory().advertising().showBannerAds();
    if (BoardLink* b = board()) b->awardCoinNLoadNextLevel();
    gameEvents().send(LevelCompleteClaimed{});
}

} // namespace wl
