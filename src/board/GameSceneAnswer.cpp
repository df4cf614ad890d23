// Placing letters, the answer check, the solved level and the coin flight to the next level.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <cstdlib>
#include <iterator>

#include "board/AlphabetObject.hpp"
#include "board/AnimationController.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "board/LevelFlow.hpp"
#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Tween.hpp"

namespace wl {

// Carries the board from placed letters to the next level. The model works with indices and the
// scene with view pointers, so small helpers translate between them, and a tile moves on screen
// only after the model has accepted the move. checkQuestCompletion() acts on the model's verdict:
// a wrong answer gets a delayed error picture and a shake, a right one runs questComplete(), which
// pays the reward and moves the level id on. awardCoinNLoadNextLevel() later starts the coin
// flight, during which the next level is loaded. The steps are named timers, so a step can be
// cancelled by its name, and they share coinOnQuestComplete and rewardCoinFlying_.
int GameScene::tileIndex(const AlphabetObject* tile) const {
    for (size_t i = 0; i < alphabets_.size(); ++i)
        if (alphabets_[i] == tile) return int(i);
    return -1;
}

// Indices without a view are left out, so the result can be shorter than the input and its
// positions need not match those of the given list.
std::vector<EmptyAlphaSpace*> GameScene::slotsOf(const std::vector<int>& slots) const {
    std::vector<EmptyAlphaSpace*> v;
    for (int i : slots)
        if (EmptyAlphaSpace* s = emptySpace(i)) v.push_back(s);
    return v;
}

// Moves the picture only; the model must already hold the placement. A missing tile or slot view
// leaves the screen as it is.
void GameScene::moveTileToSlot(int tile, int slot) {
    AlphabetObject* a = tileView(tile);
    EmptyAlphaSpace* s = emptySpace(slot);
    if (a && s) a->changeAlphaSpacePos(s->node()->worldPosition());
}

EmptyAlphaSpace* GameScene::getEmptySpaceForAlphabet() { return emptySpace(model_.getEmptySpaceForAlphabet()); }

EmptyAlphaSpace* GameScene::getEmptySpaceForIndex(int index) { return emptySpace(model_.getEmptySpaceForIndex(index)); }

// The model knows slots by index, so the view's place in slotViews_ is looked up first. The null
// test matters because slotViews_ holds null for a slot the layout lacks, and a null argument
// would otherwise match that entry.
void GameScene::addEmptySpaceToEmptySpaceArray(EmptyAlphaSpace* pObj) {
    auto it = std::find(slotViews_.begin(), slotViews_.end(), pObj);
    if (pObj && it != slotViews_.end()) model_.addEmptySpaceToEmptySpaceArray(int(it - slotViews_.begin()));
}

void GameScene::removeEmptySpaceFromEmptySpaceArray(EmptyAlphaSpace* pObj) {
    auto it = std::find(slotViews_.begin(), slotViews_.end(), pObj);
    if (pObj && it != slotViews_.end()) model_.removeEmptySpaceFromEmptySpaceArray(int(it - slotViews_.begin()));
}

AlphabetObject* GameScene::findAlphabetObject(const std::string& pChar) { return tileView(model_.findAlphabetObject(pChar)); }

// The model is asked first and may refuse; the tile flies only when it agrees, so the screen does
// not show a placement the model lacks.
void GameScene::animateAlphaToEmptySpace(AlphabetObject* pAlpha, EmptyAlphaSpace* pAlphaSpace) {
    int tile = tileIndex(pAlpha);
    auto it = std::find(slotViews_.begin(), slotViews_.end(), pAlphaSpace);
    if (tile < 0 || !pAlphaSpace || it == slotViews_.end()) return;
    int slot = int(it - slotViews_.begin());
    if (model_.animateAlphaToEmptySpace(tile, slot)) moveTileToSlot(tile, slot);
}

bool GameScene::isAllEmptySpacesFilled() const { return model_.isAllEmptySpacesFilled(); }

// Only a Right or Wrong verdict has an effect. Right runs the whole reward sequence at once, so
// another call that still gets Right would pay again.
void GameScene::checkQuestCompletion() {
    switch (model_.checkQuestCompletion()) {
    case BoardModel::Answer::Right:
        isQuestComplete = true;
        questComplete();
        break;
    case BoardModel::Answer::Wrong:
        playSound(AppMacros::ZOQ_SOUND_INCORRECT);
        // The verdict shows once the last tile has landed, with a shake of the answer.
        invoke("showErrorAlphabets", tileFlightTime(), [this] {
            showErrorAlphabets();
            shakeAnswer();
        });
        break;
    case BoardModel::Answer::Open:
        break;
    }
}

// Takes the flight time of the first tile that exists and lets it stand for the whole row. Without
// tiles it is 0, so the delayed results come without a wait for a flight.
float GameScene::tileFlightTime() const {
    for (AlphabetObject* a : alphabets_)
        if (a) return a->timeToAni;
    return 0.0f;
}

namespace {
// A wrong answer's shake: where a tile stands, left and right of its slot, one step at a time.
constexpr float kShakeOffsets[] = {14.0f, -12.0f, 9.0f, -6.0f, 3.0f, 0.0f};
// Six steps of 0.05 s make a shake of about 0.3 s.
constexpr float kShakeStepSeconds = 0.05f;

// Each step is measured from home, not from the last position, so errors do not add up. With
// home.x at 100 the tile goes to 114, 88, 109, 94, 103 and back to 100; the closing offset of 0 is
// what puts it exactly on its slot. The next step starts from the tween's completion, and the
// reference is checked again each time because the tile may be gone by then.
void shakeTile(NodeRef tile, Vec2 home, size_t step) {
    Node* n = tile.get();
    if (!n || step >= std::size(kShakeOffsets)) return;
    // A tap that moves the tile cancels its tweens, and with them the rest of the shake.
    tween::moveWorld(n, {home.x + kShakeOffsets[step], home.y}, kShakeStepSeconds)
        .ease(Ease::InOutQuad)
        .onComplete([tile, home, step] { shakeTile(tile, home, step + 1); });
}
} // namespace

// Uses the slot's position as home rather than the tile's own, so a tile that is slightly off
// still ends on its slot. Tiles that were not moved, or have no slot, stay still.
void GameScene::shakeAnswer() {
    for (AlphabetObject* a : alphabets_) {
        if (!a || !a->getIsMoved()) continue;
        if (EmptyAlphaSpace* slot = a->spaceRef()) shakeTile(NodeRef(a->node()), slot->node()->worldPosition(), 0);
    }
}

void GameScene::showErrorAlphabets() {
    if (btnTryAgain) btnTryAgain->show();
    toggleTryAgain(true, false);
}

// showWelDone wins over showError. With both false the normal picture returns: the theme's own, or
// "playAreaBg" when there is no theme.
void GameScene::toggleTryAgain(bool showError, bool showWelDone) {
    Node* img = imgPlayAreaError.get();
    if (!img) return;
    // The play area's own picture is the current category's.
    ScreenTheme* theme = directory().theme();
    std::string pic = showError ? "tryAgain" : theme ? theme->playAreaPicture() : "playAreaBg";
    if (showWelDone) pic = "weldone";
    img->setSprite(pic);
}

// The pending verdict is cancelled first; otherwise an error picture and shake still waiting for a
// tile to land would appear after the board had been set back to normal.
void GameScene::stopErrorHighlighting() {
    cancelInvoke("showErrorAlphabets");
    cancelInvoke("showNormalAlphanets");
    // The message starts from the first tile's node, so nothing is sent when index 0 has no tile.
    if (!alphabets_.empty() && alphabets_[0]) ZOQUtill::broadcastMessage(alphabets_[0]->node(), "setNormalAlphaImage");
    toggleTryAgain(false, false);
    if (btnTryAgain) btnTryAgain->hide();
}

void GameScene::showNormalAlphanets() {
    if (!alphabets_.empty() && alphabets_[0]) ZOQUtill::broadcastMessage(alphabets_[0]->node(), "setNormalAlphaImage");
}

void GameScene::resetAlphabetPositions() {
    if (btnTryAgain) btnTryAgain->hide();
    toggleTryAgain(false, false);
    if (!alphabets_.empty() && alphabets_[0])
        ZOQUtill::broadcastMessage(alphabets_[0]->node(), "resetAlphaPositionInGame");
}

// Order matters here: the reward, the completion event and the ad decision all depend on the level
// just solved, so levelUp() comes last. The reward is also worked out before the solve count
// rises, and the amount is kept in coinOnQuestComplete for animateCoins().
void GameScene::questComplete() {
    GameStateManager& gsm = GameStateManager::Instance();
    // The coins, the streak and the next level id are saved together.
    PlayerAction action;
    // 1, 2
    cancelTipAlert();
    showFirstPicture(false);
    showSecondPicture(false);
    // 3
    daily_.levelSolved();
    if (imgQuestCompCoin) imgQuestCompCoin->show();
    // 4, 5
    // The first level a new player solves pays more; not the welcome flow's mark, which a later
    // start sets also before the first level is solved.
    coinOnQuestComplete = LevelFlow::levelReward(gsm.getUserLevel(), daily_.isActive(), gsm.hasSolvedAnyLevel());
    if (coinCount_) coinCount_->setText("+" + std::to_string(coinOnQuestComplete));
    // 6, 7
    playSound(AppMacros::ZOQ_SOUND_CORRECT);
    isQuestComplete = true;
    if (lblLevel_) lblLevel_->setText("Lv " + gsm.getUserLevel());
    // 8
    toggleSocialButton(false);
    if (questComplete_) questComplete_->hide();
    if (bgHint) bgHint->hide();
    if (btnHintUI) btnHintUI->hide();
    // 9 .. 13
    gsm.addCoins(coinOnQuestComplete);
    animateAlphabetsToRight();
    // The praise, the reward and the Next button show once the last tile has landed.
    invoke("showLevelResult", tileFlightTime(), [this] {
        if (btnNext) btnNext->show();
        addAwesomeImage();
        toggleTryAgain(false, true);
    });
    // Carries the id of the solved level, since levelUp() has not run yet.
    gameEvents().send(SubLevelCompleted{gsm.getUserLevel()});
    playSound(AppMacros::ZOQ_SOUND_LEVEL_UP);
    // 14, 15
    if (gsm.solveCount() < INT32_MAX) gsm.setSolveCount(gsm.solveCount() + 1);
    // 16
    invoke("showQuestCompleteUIWithDelay", param<float>("levelCompletePanelDelay"), [this] { showQuestCompleteUIWithDelay(); });
    // 17: decided before the level id moves on
    if (doShowAd()) directory().advertising().showAd();
    // 18
    gsm.levelUp();
}

void GameScene::nextButtonClicked() {
    // The panel is already on its way when it is no longer pending: a second tap does nothing.
    if (!isInvoking("showQuestCompleteUIWithDelay")) return;
    // Cancelled before the direct call, so the timer cannot open the panel a second time.
    cancelInvoke("showQuestCompleteUIWithDelay");
    showQuestCompleteUIWithDelay();
}

void GameScene::animateAlphabetsToRight() {
    for (AlphabetObject* a : alphabets_)
        if (a) a->moveToRight();
}

void GameScene::addAwesomeImage() {
    if (awesome_) {
        awesome_->show();
        if (Animator* an = awesome_->animator()) an->play("ShowAni");
    }
    if (coinCount_) coinCount_->show();
    if (aniContr) aniContr->showLevelUpAni();
}

// Also drops a praise that is still waiting for the tiles to land, so that it cannot pop up over
// the next level.
void GameScene::removeAwesomeImage() {
    cancelInvoke("showLevelResult");
    if (awesome_) awesome_->hide();
    if (coinCount_) coinCount_->hide();
}

// Only opens the panel and starts the wait. The coins were already added in questComplete(), and
// the level loads later, from the timer set in animateCoins().
void GameScene::awardCoinNLoadNextLevel() {
    if (questComplete_) questComplete_->show();
    if (coinCount_) coinCount_->hide();
    if (btnNext) btnNext->hide();
    invoke("animateCoins", param<float>("coinFlightDelay"), [this] { animateCoins(); });
}

// Both timers are set before the panel is looked up, so the game goes on even when no coin can be
// drawn. For a flight time of 3 s the next level would load after 1 s and the panel hide after 3
// s, while the coin's own tween takes a fixed 1 s.
void GameScene::animateCoins() {
    float t = LevelFlow::coinFlightTime(coinOnQuestComplete);
    invoke("hindeQuestCompleteUI", t, [this] { hindeQuestCompleteUI(); });
    invoke("coinMoveUpAnimationDidComplete", t / 3.0f, [this] { coinMoveUpAnimationDidComplete(); });
    Node* parent = questComplete_.get();
    if (parent) {
        Node* coin = parent->createChild("flyingCoin");
        coin->setSprite("coin");
        Vec2 size = imgQuestCompCoin ? imgQuestCompCoin->size() : Vec2{72, 72};
        coin->setSize(size);
        coin->setScale(1.0f);
        coin->setWorldPosition(imgQuestCompCoin ? imgQuestCompCoin->worldPosition() : parent->worldPosition());
        coin->bringToFront();
        // The coin heads for the icon, or for the label if there is no icon; without a label a
        // fixed point serves as target.
        Vec2 to = lblCoins_ ? (coinIcon ? coinIcon->worldPosition() : lblCoins_->worldPosition()) : Vec2{600, 60};
        // A flat turn of 250 degrees about the vertical axis reads on a flat screen as a spin.
        tween::rotate(coin, 250.0f, 1.0f).ease(Ease::Linear);
        tween::scale(coin, 0.6f, 1.0f).ease(Ease::InQuad);
        NodeRef coinRef(coin);
        NodeRef self(node());
        // The counter keeps the old balance while the coin is on its way, then counts up to the new one.
        rewardCoinFlying_ = true;
        tween::moveWorld(coin, to, 1.0f).ease(Ease::InOutQuad).onComplete([this, coinRef, self] {
            if (Node* c = coinRef.get()) c->destroy();
            // The screen may have gone while the coin was flying. The coin is removed through its
            // own reference first, and members are touched only when the screen's node still
            // exists.
            if (!self) return;
            playSound(AppMacros::ZOQ_SOUND_ADD_COINS);
            Node* counter = coinIcon ? coinIcon.get() : lblCoins_.get();
            if (counter && counter->animator()) counter->animator()->play("scaleUp");
            // Cleared before counting, because countCoinsUp() may fall back on
            // upDateCoinsOnScreen(), which does nothing while the flag is set.
            rewardCoinFlying_ = false;
            countCoinsUp();
        });
    }
    if (imgQuestCompCoin) imgQuestCompCoin->hide();
}

void GameScene::hindeQuestCompleteUI() {
    if (questComplete_) questComplete_->hide();
    if (rewardCoinFlying_) {   // the coin never arrived: show the balance as it is
        // The flag has to be down before the update, which would otherwise return early and leave
        // the old balance on screen.
        rewardCoinFlying_ = false;
        upDateCoinsOnScreen();
    }
}

// Counts from the number on the label up to the balance. A start value that is not lower than the
// balance, or a missing label, leads to a plain update without animation.
void GameScene::countCoinsUp() {
    cancelInvoke("countCoins");
    int64_t to = GameStateManager::Instance().getCoins();
    int64_t from = to;
    if (lblCoins_ && lblCoins_->text()) {
        const std::string& shown = lblCoins_->text()->text;
        char* end = nullptr;
        long long v = std::strtoll(shown.c_str(), &end, 10);
        // The text counts only if all of it is a number: "120" gives 120, while "1,200" stops at
        // the comma, so from stays equal to to and the balance is set at once.
        if (!shown.empty() && end && *end == '\0') from = v;
    }
    if (from >= to || !lblCoins_) {
        upDateCoinsOnScreen();
        return;
    }
    constexpr float kCountSeconds = 0.5f, kTick = 1.0f / 30.0f;
    // Held by a shared pointer so the running time lasts from one tick to the next, outside this
    // call's stack.
    auto elapsed = std::make_shared<float>(0.0f);
    invokeRepeating("countCoins", 0.0f, kTick, [this, from, to, elapsed] {
        *elapsed += kTick;
        float f = std::min(1.0f, *elapsed / kCountSeconds);
        // Fast at first, slow at the end: halfway through, f = 0.5 gives 0.75, so a count from 100
        // to 120 already shows 115.
        float eased = 1.0f - (1.0f - f) * (1.0f - f);
        // The last tick uses the balance itself, so rounding cannot leave the label a coin short.
        int64_t v = f >= 1.0f ? to : from + int64_t(double(to - from) * double(eased));
        if (lblCoins_) lblCoins_->setText(std::to_string(v));
        if (f >= 1.0f) cancelInvoke("countCoins");
    });
}

// Runs on a timer a third of the way into the flight time. The praise is cleared before the next
// level is loaded, and the controls hidden by questComplete() come back here.
void GameScene::coinMoveUpAnimationDidComplete() {
    PlayerAction action;
    if (aniContr) aniContr->hideLevelUpAni();
    removeAwesomeImage();
    toggleSocialButton(true);
    if (bgHint) bgHint->show();
    if (btnHintUI) btnHintUI->show();
    playSound(AppMacros::ZOQ_SOUND_ADD_COINS);
    // A true result means the daily puzzle has dealt with what follows, so the normal next level
    // is not loaded.
    if (!daily_.endSolvedLevel()) loadNextLevel();
    // Without an animation controller the alerts are started directly, so they are not lost.
    if (aniContr) aniContr->playCoinMoveUpAnimation();
    else showAlertsAfterLevelComplete();
}

} // namespace wl
