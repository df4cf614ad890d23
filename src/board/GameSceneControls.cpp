// The game screen's start, its references, its buttons and the coin counter.

#include "board/AlphabetObject.hpp"
#include "board/AnimationController.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"
#include "core/ZOQSoundMgr.hpp"

namespace wl {

// Sets up the game screen and answers its buttons. The constructor declares the layout's tuning
// values and registers the operations buttons call by name; start() then finds the nodes, ties
// tile and slot views to the model, loads a level and schedules the reward panel or tutorial. Most
// button handlers play a sound and open a panel from the directory, doing nothing further if that
// panel is absent. The coin counter shares rewardCoinFlying_ with the coin animation, which holds
// back updates. The instance pointer is set in start() and cleared when the player goes back or
// the screen is destroyed.
GameScene* GameScene::instance = nullptr;

GameScene::GameScene() {
    // The board's tuning values come from its layout, in the layout's units (y grows downwards)
    // and seconds; each is required.
    for (const char* key : {"slotPitch", "oneRowDrop", "pictureDrop", "twoPictureGap", "threePictureX",
                            "onePictureBoost", "enlargedScale", "dimmedPictureAlpha", "tallAwesomeY",
                            "tallQuestCompleteDrop", "tallTopMenuDrop", "tallImageSpaceDrop",
                            "levelCompletePanelDelay", "coinFlightDelay", "rewardsOrTutorialDelay", "rateUsDelay",
                            "treasureTipDelay", "stuckTipDelay", "iconBlinkInterval"})
        declareParam(key, ParamKind::Number);
    // These are declared as lists of numbers, unlike the single values above.
    for (const char* key : {"enlargePivotsOne", "enlargePivotsTwo", "enlargePivotsThree"})
        declareParam(key, ParamKind::Numbers);
    // Buttons of the layout reach these by name ("GameScene.hintButtonCallback").
    defineOperation("hintButtonCallback", [this] { hintButtonCallback(); });
    defineOperation("getCoinButonCallback", [this] { getCoinButonCallback(); });
    defineOperation("inAppButtonCallback", [this] { inAppButtonCallback(); });
    defineOperation("menuButtonClicked", [this] { menuButtonClicked(); });
    defineOperation("settingsButtonClicked", [this] { settingsButtonClicked(); });
    defineOperation("teasureBoxButtonClicked", [this] { teasureBoxButtonClicked(); });
    defineOperation("backButtonCallback", [this] { backButtonCallback(); });
    defineOperation("resetAlphabetPositions", [this] { resetAlphabetPositions(); });
    defineOperation("awardCoinNLoadNextLevel", [this] { awardCoinNLoadNextLevel(); });
    defineOperation("nextButtonClicked", [this] { nextButtonClicked(); });
    defineOperation("resetFullImage", [this] { resetFullImage(); });
    defineOperation("exposeButtonCallback", [this] { exposeButtonCallback(); });
    // The optional argument says whether the help is free. The type is tested before the cast
    // because std::any_cast throws on a mismatch; no argument, or one of another type, counts as
    // not free.
    defineOperation("removeLetterCallback", [this](const std::any* a) {
        bool free = a && a->type() == typeid(bool) ? std::any_cast<bool>(*a) : false;
        removeLetterCallback(free);
    });
    defineOperation("solveButtonCallback", [this](const std::any* a) {
        bool free = a && a->type() == typeid(bool) ? std::any_cast<bool>(*a) : false;
        solveButtonCallback(free);
    });
    // The flag falls back to false in the same way when the button passes no bool.
    defineOperation("showFirstPicture", [this](const std::any* a) {
        showFirstPicture(a && a->type() == typeid(bool) ? std::any_cast<bool>(*a) : false);
    });
    defineOperation("showSecondPicture", [this](const std::any* a) {
        showSecondPicture(a && a->type() == typeid(bool) ? std::any_cast<bool>(*a) : false);
    });
}

// Compared first, because another screen may have published itself since; its pointer must survive
// the end of this one.
GameScene::~GameScene() {
    // A screen that goes away takes its published pointer with it (and its keyboard, as a member).
    if (instance == this) instance = nullptr;
}

// Works once per screen. The guard matters for the rest positions, which must be those of the
// layout: a second pass could record rows that have been moved since.
void GameScene::resolveReferences() {
    if (referencesResolved_) return;
    referencesResolved_ = true;
    // A name the layout lacks gives an empty reference, which is why the users of these members
    // test them first.
    auto ref = [this](const char* name) { return NodeRef(findNode(name)); };
    upPlay = ref("upPlay");
    bottomPlay = ref("bottomPlay");
    upRow = ref("upRow");
    bottomRow = ref("bottomRow");
    playArea = ref("PlayArea");
    pad = ref("pad");
    lblLevel_ = ref("lblLevel");
    adsBtn = ref("adsBtn");
    imgPlayAreaError = ref("imgPlayAreaError");
    btnTryAgain = ref("btnTryAgain");
    btnNext = ref("btnNext");
    btnHintUI = ref("btnHintUI");
    bgHint = ref("bgHint");
    coinCount_ = ref("coinCount");
    awesome_ = ref("awesome");
    questComplete_ = ref("questComplete");
    imgQuestCompCoin = ref("imgQuestCompCoin");
    lblCoins_ = ref("lblCoins");
    darkArea = ref("darkArea");
    topMenu_ = ref("topMenu");
    socialButtons_ = ref("socialButtons");
    resetBtn = ref("resetBtn");
    shareBtn = ref("shareBtn");   // none while sharing a screenshot is not built: the layout leaves it out
    teasureBoxBtn_ = ref("teasureBoxBtn");
    menuIcon = ref("menuIcon");
    hintBtn = ref("hintBtn");
    levelUpUI = ref("levelUpUI");
    coinIcon = ref("coinIcon");
    hintUI = ref("HintMenu");
    questCompUI = ref("QuestCompleteUI");
    // Looks for the controller on the node of that name first and then anywhere in the scene, so a
    // layout may place it elsewhere.
    if (Node* n = findNode("aniContr")) aniContr = n->getBehaviour<AnimationController>();
    if (!aniContr && scene()) aniContr = scene()->root()->findBehaviour<AnimationController>();
    // Rest positions are taken before updateUISettings() and the first level run, so they hold the
    // layout's own values.
    if (upRow) upRowRest_ = upRow->position();
    if (bottomRow) bottomRowRest_ = bottomRow->position();
    if (upPlay) upPlayRest_ = upPlay->position();
    if (bottomPlay) bottomPlayRest_ = bottomPlay->position();

    alphabets_.clear();
    // Node names count from 1 and the model from 0: "alpha1" is bound to tile 0. A missing tile
    // still gets a null entry, so that an index into alphabets_ is also the model's tile index;
    // skipping it would shift all later tiles.
    for (int i = 1; i <= BoardModel::kTiles; ++i) {
        AlphabetObject* a = nullptr;
        if (Node* n = findNode("alpha" + std::to_string(i))) a = n->getBehaviour<AlphabetObject>();
        if (a) {
            a->start();
            // The view receives a pointer into model_, so both work on the same tile state.
            a->bindState(&model_.tile(i - 1), i - 1);
        }
        alphabets_.push_back(a);
    }
}

// The order counts: references come first because everything after uses them, the views are bound
// before the model is reset, and the level is loaded only when both are ready. The balance and the
// alerts follow the load.
void GameScene::start() {
    resolveReferences();
    PlayerAction action;
    // The event only raises a flag, so a quest that becomes claimable does not interrupt play. The
    // returned subscription is kept as a member.
    questClaimable_ = gameEvents().listen<QuestBecameClaimable>([this](const QuestBecameClaimable&) { shouldShowQuestUI = true; });
    // 1
    imageSpace_ = NodeRef(findNode("imageSpace"));
    hintArea_ = NodeRef(findNode("HintArea"));
    // 2
    updateUISettings();
    // 3
    isQuestComplete = false;
    instance = this;
    // 4
    allEmptySpaces_.clear();
    // slotViews_ keeps null at the index of a missing slot, so its positions match the model's,
    // while allEmptySpaces_ lists just the slots that were found.
    slotViews_.fill(nullptr);
    for (int i = 1; i <= BoardModel::kSlots; ++i) {
        EmptyAlphaSpace* s = nullptr;
        if (Node* n = findNode("alphaSpace" + std::to_string(i))) s = n->getBehaviour<EmptyAlphaSpace>();
        if (s) {
            // Slots count like the tiles: "alphaSpace1" is bound to slot 0.
            s->bindState(&model_.slot(i - 1));
            s->start();
            slotViews_[size_t(i - 1)] = s;
            allEmptySpaces_.push_back(s);
        }
    }
    // 5: sounds go through the platform's audio service (see playSound)
    // 6
    if (questComplete_) questComplete_->hide();
    if (bgHint) bgHint->show();
    if (btnHintUI) btnHintUI->show();
    if (btnNext) btnNext->hide();
    if (coinCount_) coinCount_->hide();
    // 7
    model_ = BoardModel{};
    imageRef_.clear();
    // 8, 9
    loadNextLevel();
    upDateCoinsOnScreen();
    // 10: the settings panel takes the screen's sound source when it exists
    if (coinCount_) coinCount_->hide();
    // 11
    invoke("showRewardsOrTutorialWithDelay", param<float>("rewardsOrTutorialDelay"), [this] { showRewardsOrTutorialWithDelay(); });
    // 12, 13
    directory().advertising().showBannerAds();
    gameEvents().send(ScreenShown{"GameLayerScreen"});
    // 14
    GameStateManager& gsm = GameStateManager::Instance();
    // A returning player gets the alerts at once. On a first run they are skipped, and a fresh
    // user is reported instead; clearing isFreshUser keeps that event from being sent twice.
    if (!gsm.isFirstRun) {
        showAlertsAfterLevelComplete();
    } else if (isFreshUser) {
        gameEvents().send(FreshUserStarted{});
        isFreshUser = false;
    }
    // 15
    if (darkArea) darkArea->hide();

    // The desktop keyboard plays the board too.
    keyboard_.install();
}

// Acts only on displays narrower than 0.56 of their height: 1080 by 1920 gives 0.5625 and stays as
// it is, 1080 by 2340 gives about 0.46 and is adjusted. The height is tested first to avoid
// dividing by zero.
void GameScene::updateUISettings() {
    Vec2 d = engine().displaySize();
    if (d.y <= 0 || d.x / d.y >= 0.56f) return;
    // Tall displays: the praise picture goes to its tall-display height, the reward panel and the
    // top bar move down, the pictures up.
    if (awesome_) awesome_->setPosition({awesome_->position().x, param<float>("tallAwesomeY")});
    // This and the next two moves add to the current position, so running the method again on the
    // same nodes would shift them twice.
    if (questComplete_) questComplete_->setPosition(questComplete_->position() + Vec2{0, param<float>("tallQuestCompleteDrop")});
    if (topMenu_) topMenu_->setPosition(topMenu_->position() + Vec2{0, param<float>("tallTopMenuDrop")});
    if (Node* s = findNode("imageSpace")) s->setPosition(s->position() + Vec2{0, param<float>("tallImageSpaceDrop")});
}

// A returning player is offered the daily reward. On a first run the tutorial starts only if it is
// not completed and the player is still on level "1-1"; someone already on another level has it
// marked as done instead.
void GameScene::showRewardsOrTutorialWithDelay() {
    GameStateManager& gsm = GameStateManager::Instance();
    if (!gsm.isFirstRun) {
        if (DailyRewardPanel* rewards = directory().dailyRewards()) rewards->showUIWithAnimation(false);
        return;
    }
    if (gsm.isTutorialCompleted() || gsm.getUserLevel() != "1-1") {
        gsm.markTutorialDone();
    } else if (TutorialGuide* tutorial = directory().tutorial()) {
        tutorial->activate();
    }
}

// The argument is ignored, so the counter is refreshed both on pausing and on resuming.
void GameScene::OnApplicationPause(bool) { upDateCoinsOnScreen(); }

// The enlarged picture and the waiting tip are cleared before the level check, so a tap does this
// much even when no level is in play.
void GameScene::hintButtonCallback() {
    resetFullImage();
    cancelTipAlert();
    // Without a level in play (every category finished) there is nothing to buy help for.
    if (!levelInPlay()) return;
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    if (HintPanel* menu = directory().hintMenu()) menu->showWithAni();
}

void GameScene::getCoinButonCallback() {
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    inAppButtonCallback();
}

// Opens the coins panel without a sound; getCoinButonCallback() is the same action with one.
void GameScene::inAppButtonCallback() {
    if (CoinsPanel* coins = directory().inAppMenu()) coins->showWithAni();
}

void GameScene::menuButtonClicked() {
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    if (MenuPanel* menu = directory().menu()) menu->showWithAnimation(false);
}

void GameScene::settingsButtonClicked() {
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    // A true result means the daily puzzle has used the tap, so the settings stay closed.
    if (daily_.settingsButtonClicked()) return;
    if (SettingsPanel* settings = directory().settings()) settings->showWithAni();
}

void GameScene::teasureBoxButtonClicked() {
    // Cancelled before the icon is set, as a later blink could otherwise replace the normal
    // picture again.
    cancelInvoke("animateTeasureBoxIcon");
    if (teasureBoxBtn_) teasureBoxBtn_->setSprite("teasureIcon");
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    if (TreasureBoxPanel* box = directory().treasureBox()) box->showWithAni();
}

// The pointer is withdrawn here, before the screen is destroyed, so code that reads instance finds
// null from this moment. The destructor then has nothing left to clear.
void GameScene::backButtonCallback() {
    instance = nullptr;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    directory().advertising().showAd();
}

// Called with false by questComplete() and with true once the next level is due, so the two calls
// must stay paired or the buttons remain hidden. The loop takes pointers to the members and skips
// the ones the layout lacks, such as shareBtn.
void GameScene::toggleSocialButton(bool show) {
    for (NodeRef* r : {&socialButtons_, &resetBtn, &shareBtn})
        if (Node* n = r->get()) n->setActive(show);
    if (GameScreenController* c = directory().gameController()) c->toggleVideoAdBtn(show);
    if (teasureBoxBtn_) teasureBoxBtn_->setActive(show);
    if (menuIcon) menuIcon->setActive(show);
    daily_.togglePuzzleIcon(show);
}

void GameScene::upDateCoinsOnScreen() {
    // While the reward coin flies the counter waits for it; it then counts up to the balance.
    if (rewardCoinFlying_) return;
    // Stops a running count first; its next tick would overwrite the balance set here with an
    // older value.
    cancelInvoke("countCoins");
    if (lblCoins_) lblCoins_->setText(std::to_string(GameStateManager::Instance().getCoins()));
}

void GameScene::playSound(const std::string& name) {
    ZOQSoundMgr::playSoundWithName(name, services().audio);
}

// Passes the placement on to the keyboard, which start() installs as its last step.
void GameScene::tilePlaced(AlphabetObject* tile) { keyboard_.tilePlaced(tile); }

} // namespace wl
