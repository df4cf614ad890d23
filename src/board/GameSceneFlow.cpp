// Between two levels: the level-complete panel, the decision after the coin clip, the prompts
// each level schedules, and the interstitial rule.
#include <any>
#include <utility>

#include "board/AnimationController.hpp"
#include "board/BoardHooks.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "features/QuestCompleteUI.hpp"

namespace wl {

void GameScene::showQuestCompleteUIWithDelay() {
    NodeRef self(node());
    engine().mainQueue().post([this, self] {
        if (!self) return;
        int32_t coins = coinOnQuestComplete;
        std::string word = firstWord_ + secondWord_;
        if (scene())
            if (auto* panel = dynamic_cast<QuestCompleteUI*>(scene()->behaviourByClass("QuestCompleteUI")))
                panel->showWithAnimation(coins, word);
    });
}

void GameScene::showAlertsAfterLevelComplete() {
    GameStateManager& gsm = GameStateManager::Instance();
    if (!lblLevel_) return;
    if (gsm.userCategory() == UserInfo::DAILY_CAT) return;
    PreferenceStore* prefs = services().prefs;
    int stored = prefs ? prefs->getInt(ZOQ_LEVEL) : 0;
    int level = gsm.getLevel();
    if (stored > 0 && stored < level) {
        showMainLevelUpScreen();
        callHook(boardHooks().logLevelCompleted, level);
    } else if (!gsm.isFirstLevelDone()) {
        callHook(boardHooks().menuShowWithAnimation, true);
        gsm.firstLevelDone();
    } else if (shouldShowQuestUI) {
        callHook(boardHooks().menuShowWithAnimation, false);
    } else {
        checkNShowTeasureBoxUI();
    }
    if (prefs) {
        prefs->setInt(ZOQ_LEVEL, level);
        prefs->flush();
    }
}

void GameScene::showMainLevelUpScreen() {
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    upDateCoinsOnScreen();
    callHook(boardHooks().levelUpShowWithAni);
    if (aniContr) aniContr->hideLevelUpAni();
}

void GameScene::checkNShowTeasureBoxUI() {
    // Without the treasure box there is no count to reach.
    if (!boardHooks().teasureBoxMaxAd) return;
    if (GameStateManager::Instance().freeAdCount() >= boardHooks().teasureBoxMaxAd()) teasureBoxButtonClicked();
}

void GameScene::showRateUsAlert() {
    cancelInvoke("showRateUsAlert");
    PreferenceStore* prefs = services().prefs;
    if (prefs && prefs->getInt(AppMacros::RATE_US_KEY) == 0) callHook(boardHooks().showInAppRatingView);
}

void GameScene::showTip() {
    cancelInvoke("showTip");
    if (boardHooks().tutorialIsShowing && boardHooks().tutorialIsShowing()) return;
    playSound("glass3.mp3");
}

void GameScene::animateHintIcon() {
    if (boardHooks().tutorialIsShowing && boardHooks().tutorialIsShowing()) {
        cancelTipAlert();
        return;
    }
    if (!hintBtn) return;
    const SpriteElement* s = hintBtn->sprite();
    hintBtn->setSprite(s && s->picture == "hint-yellow" ? "hint" : "hint-yellow");
}

void GameScene::cancelTipAlert() {
    cancelInvoke("showTip");
    cancelInvoke("animateHintIcon");
    if (hintBtn) hintBtn->setSprite("hint");
}

void GameScene::animateTeasureBoxIcon() {
    if (!teasureBoxBtn_) return;
    const SpriteElement* s = teasureBoxBtn_->sprite();
    teasureBoxBtn_->setSprite(s && s->picture == "teasureIcon" ? "teasureIcon-yellow" : "teasureIcon");
}

void GameScene::scheduleLevelPrompts() {
    GameStateManager& gsm = GameStateManager::Instance();
    // 1: rate-us
    int every = gsm.isTesting ? 3 : 5;
    if (gsm.getUserCurrentSubLevel() % every == 0) invoke("showRateUsAlert", 1.0f, [this] { showRateUsAlert(); });
    // 2
    cancelTipAlert();
    cancelInvoke("animateTeasureBoxIcon");
    // 3: the treasure-box hint, once
    if (gsm.freeAdCount() > 0 && !gsm.adIndicator()) {
        invoke("showTip", 2.0f, [this] { showTip(); });
        invokeRepeating("animateTeasureBoxIcon", 2.0f, 1.0f, [this] { animateTeasureBoxIcon(); });
        gsm.adIndicatorShown();
    }
    // 4
    checkNShowTeasureBoxUI();
    // 5: the stuck hint
    invoke("showTip", 10.0f, [this] { showTip(); });
    invokeRepeating("animateHintIcon", 10.0f, 1.0f, [this] { animateHintIcon(); });
}

bool GameScene::doShowAd() {
    GameStateManager& gsm = GameStateManager::Instance();
    return gsm.shouldShowAds() && gsm.shouldShowAdAfterEveryLevel() && AdLogicSecondary();
}

bool GameScene::AdLogicSecondary() {
    GameStateManager& gsm = GameStateManager::Instance();
    int S = gsm.getUserCurrentSubLevel();
    int M = gsm.getLevel();
    if (ZOQUtill::getEncryptedValue(IS_NEW_USER_AD).empty()) {
        if (M == 1 && gsm.userCategory() == UserInfo::DEF_CAT && S <= 6) return S == 3 || S == 6;
        ZOQUtill::saveEncryptedValue(IS_NEW_USER_AD, "yesss");
    }
    int n = ZOQRemoteSettings::shared().adLevelCount;
    if (n == -1 || n == 1) return true;
    if (n == 0) return false;
    return S % n == 0;
}

} // namespace wl
