#include "features/DailyRewardUI.hpp"

#include <algorithm>

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/RecyclingList.hpp"
#include "features/NotificationHandler.hpp"
#include "features/TimeController.hpp"
#include "platform/Services.hpp"

namespace wl {

std::vector<RewardInfoModel> DailyRewardUI::rewardsArray;

// ---- a row

DailyRewardCell::DailyRewardCell() {}

void DailyRewardCell::takeReferences() {
    Node* n = node();
    auto find = [n](const char* name) { return NodeRef(n->find(name)); };
    lblCoin = find("lblCoin");
    lblDay = find("lblDay");
    iconCoin = find("iconCoin");
    iconCheck = find("iconCheck");
    bgLight = find("bgLight");
    bgDark = find("bgDark");
    coinHeartBeat = find("coinHeartBeat");
}

void DailyRewardCell::onUpdateItem(int index) {
    takeReferences();
    if (bgLight) bgLight->setActive(index % 2 == 0);
    if (bgDark) bgDark->setActive(index % 2 != 0);
    node()->show();
    if (index < 0 || size_t(index) >= DailyRewardUI::rewardsArray.size()) return;
    _model = DailyRewardUI::rewardsArray[size_t(index)];
    updateState();
}

void DailyRewardCell::updateState() {
    // 1
    if (lblCoin) lblCoin->setText(std::to_string(DailyRewardModel::rewardOf(_model.day)));
    if (lblDay) lblDay->setText("Day " + std::to_string(_model.day));
    // 2
    if (iconCheck) iconCheck->show();
    if (iconCoin) iconCoin->show();
    if (coinHeartBeat) coinHeartBeat->hide();
    // 3
    switch (_model.rewardState) {
    case RewardState::disabled:
        if (iconCheck) iconCheck->setSprite("disabled");
        break;
    case RewardState::claimed:
        markClaimed();
        break;
    case RewardState::availableToClaim:
        if (iconCheck) iconCheck->hide();
        break;
    case RewardState::ReadyToClaim:
        if (iconCheck) iconCheck->hide();
        if (iconCoin) iconCoin->hide();
        if (coinHeartBeat) {
            coinHeartBeat->show();
            if (Animator* a = coinHeartBeat->animator()) a->play("heartBeat");
        }
        break;
    }
}

void DailyRewardCell::markClaimed() {
    if (iconCheck) iconCheck->setSprite("done");
}

// ---- the calendar

DailyRewardUI::DailyRewardUI() {
    declareParam("rewardTimeHour", ParamKind::Integer, false);
    declareParam("scrollView", ParamKind::NodeName, false);   // the list's object
    declareParam("claimRefreshDelay", ParamKind::Number);   // the list again after a claim
    declareParam("claimAdDelay", ParamKind::Number);        // the advert after a claim
    defineOperation("claimTodaysReward", [this] { claimTodaysReward(); });
    defineOperation("hideUIWithAnimation", [this] { hideUIWithAnimation(); });
}

DailyRewardUI::~DailyRewardUI() { *alive_ = false; }

void DailyRewardUI::takeReferences() {
    btnClaim = ref("btnClaim");
    lblAlert = ref("lblAlert");
    spinner = ref("spinner");
    if (Node* n = object("scrollView")) scrollView = n->getBehaviour<RecyclingList>();
    if (scrollView)
        scrollView->onUpdateItem = [](Node* row, int index) {
            if (auto* cell = row->getBehaviour<DailyRewardCell>()) cell->onUpdateItem(index);
        };
    rewardTimeHour = param<int32_t>("rewardTimeHour", rewardTimeHour);
    // When first started.
    audioPlayer = services().audio;
    if (btnClaim) btnClaim->hide();
    if (scrollView) scrollView->setItemCount(0);
    _today = services().clock ? services().clock->nowUtc() : DateTime{};
}

void DailyRewardUI::start() { resolveReferences(); }

void DailyRewardUI::showUIWithAnimation(bool isForced) {
    resolveReferences();
    if (node()) node()->bringToFront();
    isAdShown = false;
    calculateNUpdateRewardInfo(isForced);
}

void DailyRewardUI::calculateNUpdateRewardInfo(bool isForced) {
    // 1
    if (System* sys = services().system) sys->showActivityIndicator();
    if (spinner) {
        spinner->show();
        if (Animator* a = spinner->animator()) a->play("spin");
    }
    std::weak_ptr<bool> alive = alive_;
    TimeController::instace().getServerTime(
        [this, alive, isForced](TimeController*, std::optional<DateTime> today) {
            if (alive.expired()) return;
            bool didFetch = bool(today);
            if (!today) {
                // 2
                isErrorOccuredOnStart = true;
            } else {
                // 3
                PlayerAction action;
                _today = today->atOffset(services().clock ? services().clock->localOffsetMinutes() : today->offsetMinutes());
                loadRewardInfo();
                updateRewardsArray();
                toggleClaimButton();
            }
            MainThreadQueue* queue = services().mainQueue ? services().mainQueue : &engine().mainQueue();
            queue->post([this, alive, isForced, didFetch] {
                if (alive.expired()) return;
                if (System* sys = services().system) sys->hideActivityIndicator();
                if (spinner) spinner->hide();
                decide(isForced, didFetch);
            });
        },
        std::weak_ptr<bool>(alive_));
}

void DailyRewardUI::decide(bool isForced, bool didFetch) {
    auto networkError = [] {
        ZOQAlert::showAlertWith(AppMacros::TXT_NETWORK_ERR_TITLE, AppMacros::TXT_NETWORK_ERROR, AppMacros::OK, "");
    };
    // 4
    const bool claimable = didFetch && isClaimable();
    if (isForced) {
        playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
        openPanel();
        gameEvents().send(ScreenShown{AppMacros::ZOQ_SCREEN_REWARDS_SETTIGNS});
        if (!didFetch) networkError();
    } else if (!didFetch) {
        networkError();
    } else if (claimable) {
        playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
        openPanel();
        gameEvents().send(ScreenShown{AppMacros::ZOQ_SCREEN_REWARDS_DAILY});
    }
    // 5
    if (didFetch) setNotificationTime(claimable);
}

void DailyRewardUI::setNotificationTime(bool claimable) {
    DateTime day = claimable ? _today : _today.addDays(1);
    NotificationHandler::_today() = day.date().addSeconds(double(rewardTimeHour) * 3600.0);
}

bool DailyRewardUI::isClaimable() const { return _rewardInfo && _rewardInfo->isClaimable(_today); }

void DailyRewardUI::loadRewardInfo() {
    _rewardInfo = DailyRewardModel::load();
    if (!_rewardInfo) resetReward();
}

void DailyRewardUI::resetReward() {
    if (!_rewardInfo) _rewardInfo.emplace();
    _rewardInfo->resetReward(_today);
}

void DailyRewardUI::updateRewardsArray() {
    // 1
    rewardsArray.clear();
    if (!_rewardInfo) return;
    // 2
    if (_rewardInfo->needsReset(_today)) {
        resetReward();
        setNotificationTime(false);
    }
    // 3
    for (auto& [day, entry] : _rewardInfo->rewardsArray) {
        entry.rewardState = DailyRewardModel::listingState(entry, _today);
        rewardsArray.push_back(entry);
    }
    // 4
    std::sort(rewardsArray.begin(), rewardsArray.end());
    if (scrollView) scrollView->setItemCount(int(rewardsArray.size()));
}

void DailyRewardUI::toggleClaimButton() {
    const bool claimable = isClaimable();
    if (btnClaim) btnClaim->setActive(claimable);
    if (lblAlert) lblAlert->setActive(!claimable);
    lastCountdown_.clear();
}

void DailyRewardUI::claimTodaysReward() {
    if (!isClaimable()) return;   // one claim a day, also for a second tap before the button hides
    RewardInfoModel* last = _rewardInfo->last();
    const int32_t day = last->day;
    {
        PlayerAction action;
        // 1
        if (ScreenEffects* fx = directory().effects()) fx->startCoinRain();
        // 2
        last->rewardState = RewardState::claimed;
        // 3
        GameStateManager& gsm = GameStateManager::Instance();
        gsm.addCoins(DailyRewardModel::rewardOf(day));
        gsm.setDailyRewardClaimed(day);
        if (BoardLink* b = directory().board()) b->upDateCoinsOnScreen();
        // 4
        _rewardInfo->addTodayEntryInRewards(_today, RewardState::availableToClaim);
    }
    // 5
    toggleClaimButton();
    // 6
    if (scrollView) scrollView->setItemCount(0);
    invoke("updateRewardsArray", param<float>("claimRefreshDelay"), [this] { updateRewardsArray(); });
    invoke("showVideoWithDelay", param<float>("claimAdDelay"), [this] { showVideoWithDelay(); });
    // 7
    gameEvents().send(DailyRewardClaimed{day});
    // 8
    setNotificationTime(false);
}

void DailyRewardUI::showVideoWithDelay() {
    if (isAdShown) return;
    isAdShown = true;
    directory().advertising().showAd();
}

void DailyRewardUI::hideUIWithAnimation() {
    if (!isShowing) return;
    float length = animationLength("HideAni");
    closeWithAni();
    invoke("showVideoWithDelay", length, [this] { showVideoWithDelay(); });
}

std::string DailyRewardUI::countdownText(const DateTime& now) {
    int h = 23 - now.hour(), m = 59 - now.minute(), s = 59 - now.second();
    return "Next Reward will be available to claim in " + std::to_string(h) + "h " + std::to_string(m) + "m " +
           std::to_string(s) + "s";
}

void DailyRewardUI::update(float) {
    if (!lblAlert || !lblAlert->activeInHierarchy()) return;
    const DateTime now = TimeController::instace().currTime();
    int h = 23 - now.hour(), m = 59 - now.minute(), s = 59 - now.second();
    if (h > 0 || m > 0 || s > 0) {
        std::string text = countdownText(now);
        if (text != lastCountdown_) {
            lastCountdown_ = text;
            lblAlert->setText(text);
        }
        return;
    }
    // The last second of the day: look again.
    lblAlert->hide();
    calculateNUpdateRewardInfo(true);
}

} // namespace wl
