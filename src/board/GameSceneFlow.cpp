// Between two levels: the level-complete panel, the decision after the coin clip, the prompts
// each level schedules, and the interstitial rule.
#include <any>
#include <utility>

#include "board/AnimationController.hpp"
#include "board/GameScene.hpp"
#include "board/LevelFlow.hpp"
#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ThemeController.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"
#include "core/ZOQRemoteSettings.hpp"

namespace wl {

void GameScene::showQuestCompleteUIWithDelay() {
    NodeRef self(node());
    engine().mainQueue().post([this, self] {
        if (!self) return;
        int32_t coins = coinOnQuestComplete;
        std::string word = model_.answer();
        if (LevelCompletePanel* panel = directory().levelComplete()) panel->showWithAnimation(coins, word);
    });
}

void GameScene::showAlertsAfterLevelComplete() {
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    // 1
    if (!lblLevel_) return;
    if (daily_.skipsAfterLevelDecision()) return;
    // 2
    PreferenceStore* prefs = services().prefs;
    LevelFlow::AfterInputs in;
    in.storedLevel = prefs ? prefs->getInt(ZOQ_LEVEL) : 0;
    in.level = gsm.getLevel();
    in.firstLevelDone = gsm.isFirstLevelDone();
    in.shouldShowQuestUI = shouldShowQuestUI;
    // 3
    switch (LevelFlow::afterLevelComplete(in)) {
    case LevelFlow::AfterLevel::MainLevelUp:
        showMainLevelUpScreen();
        gameEvents().send(MainLevelCompleted{in.level});
        break;
    case LevelFlow::AfterLevel::CategoryMenu:
        if (MenuPanel* menu = directory().menu()) menu->showWithAnimation(true);
        gsm.firstLevelDone();
        break;
    case LevelFlow::AfterLevel::QuestMenu:
        if (MenuPanel* menu = directory().menu()) menu->showWithAnimation(false);
        break;
    case LevelFlow::AfterLevel::TreasureBoxCheck:
        checkNShowTeasureBoxUI();
        break;
    }
    // 4
    if (prefs) {
        prefs->setInt(ZOQ_LEVEL, in.level);
        prefs->flush();
    }
}

void GameScene::showMainLevelUpScreen() {
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    upDateCoinsOnScreen();
    if (LevelUpPanel* panel = directory().levelUp()) panel->showLevelUpWithAni();
    if (aniContr) aniContr->hideLevelUpAni();
}

void GameScene::checkNShowTeasureBoxUI() {
    if (!directory().treasureBox()) return;
    if (LevelFlow::treasureBoxFull(GameStateManager::Instance().freeAdCount(), TreasureBoxPanel::maxAd)) teasureBoxButtonClicked();
}

void GameScene::showRateUsAlert() {
    cancelInvoke("showRateUsAlert");
    PreferenceStore* prefs = services().prefs;
    if (prefs && prefs->getInt(AppMacros::RATE_US_KEY) == 0)
        if (SocialLink* social = directory().social()) social->showInAppRatingView();
}

void GameScene::showTip() {
    cancelInvoke("showTip");
    // The tutorial keeps the tip quiet while it guides.
    if (TutorialGuide* t = directory().tutorial(); t && t->guiding()) return;
    playSound("glass3.mp3");
}

void GameScene::animateHintIcon() {
    // The tutorial stops the blinking while it guides.
    if (!hintBtn) return;
    if (TutorialGuide* t = directory().tutorial(); t && t->guiding()) return;
    // The button blinks in the theme's versions of its two pictures.
    const ThemeController& theme = ThemeController::shared();
    const SpriteElement* s = hintBtn->sprite();
    hintBtn->setSprite(theme.themed(s && s->picture == theme.themed("hint-yellow") ? "hint" : "hint-yellow"));
}

void GameScene::cancelTipAlert() {
    cancelInvoke("showTip");
    cancelInvoke("animateHintIcon");
    if (hintBtn) hintBtn->setSprite(ThemeController::shared().themed("hint"));
}

void GameScene::animateTeasureBoxIcon() {
    if (!teasureBoxBtn_) return;
    const SpriteElement* s = teasureBoxBtn_->sprite();
    teasureBoxBtn_->setSprite(s && s->picture == "teasureIcon" ? "teasureIcon-yellow" : "teasureIcon");
}

void GameScene::scheduleLevelPrompts() {
    GameStateManager& gsm = GameStateManager::Instance();
    LevelFlow::Prompts prompts =
        LevelFlow::levelPrompts(gsm.getUserCurrentSubLevel(), gsm.isTesting, gsm.freeAdCount(), gsm.adIndicator());
    // 1: rate-us
    if (prompts.rateUs) invoke("showRateUsAlert", param<float>("rateUsDelay"), [this] { showRateUsAlert(); });
    // 2
    cancelTipAlert();
    cancelInvoke("animateTeasureBoxIcon");
    // 3: the treasure-box hint, once
    if (prompts.treasureHint) {
        float delay = param<float>("treasureTipDelay");
        invoke("showTip", delay, [this] { showTip(); });
        invokeRepeating("animateTeasureBoxIcon", delay, param<float>("iconBlinkInterval"), [this] { animateTeasureBoxIcon(); });
        gsm.adIndicatorShown();
    }
    // 4
    checkNShowTeasureBoxUI();
    // 5: the stuck hint
    float stuck = param<float>("stuckTipDelay");
    invoke("showTip", stuck, [this] { showTip(); });
    invokeRepeating("animateHintIcon", stuck, param<float>("iconBlinkInterval"), [this] { animateHintIcon(); });
}

bool GameScene::doShowAd() {
    GameStateManager& gsm = GameStateManager::Instance();
    // The level-count rule runs only when ads are on: it is what ends the new-player rule.
    return gsm.shouldShowAds() && gsm.shouldShowAdAfterEveryLevel() && AdLogicSecondary();
}

bool GameScene::AdLogicSecondary() {
    GameStateManager& gsm = GameStateManager::Instance();
    LevelFlow::AdInputs in;
    in.subLevel = gsm.getUserCurrentSubLevel();
    in.mainLevel = gsm.getLevel();
    in.generalCategory = gsm.userCategory() == UserInfo::DEF_CAT;
    in.newPlayer = ZOQUtill::getEncryptedValue(IS_NEW_USER_AD).empty();
    in.adLevelCount = ZOQRemoteSettings::shared().adLevelCount;
    LevelFlow::AdDecision d = LevelFlow::AdLogicSecondary(in);
    if (d.endNewPlayerRule) ZOQUtill::saveEncryptedValue(IS_NEW_USER_AD, "yesss");
    return d.show;
}

} // namespace wl
