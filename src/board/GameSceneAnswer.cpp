// Placing letters, the answer check, the solved level and the coin flight to the next level.
#include <cstdint>
#include <algorithm>
#include <cctype>

#include "board/AlphabetObject.hpp"
#include "board/AnimationController.hpp"
#include "board/BoardHooks.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Tween.hpp"

namespace wl {

namespace {
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

EmptyAlphaSpace* GameScene::getEmptySpaceForAlphabet() {
    std::stable_sort(visiableAlphaSpaces_.begin(), visiableAlphaSpaces_.end(),
                     [](EmptyAlphaSpace* a, EmptyAlphaSpace* b) { return a->visiableIndex < b->visiableIndex; });
    for (EmptyAlphaSpace* s : visiableAlphaSpaces_)
        if (!s->isOccupied()) return s;
    return nullptr;
}

EmptyAlphaSpace* GameScene::getEmptySpaceForIndex(int index) {
    for (EmptyAlphaSpace* s : visiableAlphaSpaces_)
        if (s->visiableIndex == index) return s;
    return nullptr;
}

void GameScene::addEmptySpaceToEmptySpaceArray(EmptyAlphaSpace* pObj) {
    if (pObj) visiableAlphaSpaces_.push_back(pObj);
}

void GameScene::removeEmptySpaceFromEmptySpaceArray(EmptyAlphaSpace* pObj) {
    auto it = std::find(visiableAlphaSpaces_.begin(), visiableAlphaSpaces_.end(), pObj);
    if (it != visiableAlphaSpaces_.end()) visiableAlphaSpaces_.erase(it);
}

AlphabetObject* GameScene::findAlphabetObject(const std::string& pChar) {
    for (AlphabetObject* a : alphabets_)
        if (a && a->isActive() && !a->getIsMoved() && a->getCharValue() == pChar) return a;
    return nullptr;
}

void GameScene::animateAlphaToEmptySpace(AlphabetObject* pAlpha, EmptyAlphaSpace* pAlphaSpace) {
    if (!pAlpha || pAlpha->getIsMoved() || !pAlphaSpace) return;
    pAlpha->spaceRef = pAlphaSpace;
    pAlphaSpace->isFilled = true;
    pAlphaSpace->occupiedChar = pAlpha->getCharValue();
    pAlpha->setIsMoved(true);
    pAlpha->changeAlphaSpacePos(pAlphaSpace->node()->worldPosition());
}

bool GameScene::isAllEmptySpacesFilled() const {
    for (EmptyAlphaSpace* s : currentAlphaSpaces_)
        if (!s->isOccupied()) return false;
    return true;
}

std::string GameScene::typedAnswer() const {
    std::string typed;
    for (EmptyAlphaSpace* s : currentAlphaSpaces_)
        if (s->isFilled) typed += s->occupiedChar;
    return typed;
}

void GameScene::checkQuestCompletion() {
    std::string typed = typedAnswer();
    std::string expected = firstWord_ + secondWord_;
    if (lower(expected) == lower(typed)) {
        isQuestComplete = true;
        questComplete();
    } else if (isAllEmptySpacesFilled()) {
        playSound(AppMacros::ZOQ_SOUND_INCORRECT);
        showErrorAlphabets();
    }
}

void GameScene::showErrorAlphabets() {
    if (btnTryAgain) btnTryAgain->show();
    toggleTryAgain(true, false);
}

void GameScene::toggleTryAgain(bool showError, bool showWelDone) {
    Node* img = imgPlayAreaError.get();
    if (!img) return;
    std::string pic = showError ? "tryAgain" : "playAreaBg";
    if (showWelDone) pic = "weldone";
    img->setSprite(pic);
}

void GameScene::stopErrorHighlighting() {
    cancelInvoke("showErrorAlphabets");
    cancelInvoke("showNormalAlphanets");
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

void GameScene::questComplete() {
    GameStateManager& gsm = GameStateManager::Instance();
    // 1, 2
    cancelTipAlert();
    showFirstPicture(false);
    showSecondPicture(false);
    // 3
    callHook(boardHooks().dailyPuzzleHideTimer);
    if (imgQuestCompCoin) imgQuestCompCoin->show();
    // 4, 5
    bool daily = gsm.userCategory() == UserInfo::DAILY_CAT;
    if (gsm.getUserLevel() == "1-1" && !daily && !gsm.isFirstLevelDone()) coinOnQuestComplete = AppMacros::FIRST_LVL_UP_COINS;
    else if (daily) coinOnQuestComplete = AppMacros::DAILY_PUZZLE_COINS;
    else coinOnQuestComplete = AppMacros::LEVEL_UP_COINS;
    if (coinCount_) coinCount_->setText("+" + std::to_string(coinOnQuestComplete));
    // 6, 7
    playSound(AppMacros::ZOQ_SOUND_CORRECT);
    isQuestComplete = true;
    if (lblLevel_) lblLevel_->setText("Lv " + gsm.getUserLevel());
    // 8
    toggleSocialButton(false);
    if (questComplete_) questComplete_->hide();
    if (bgHint) bgHint->hide();
    if (btnNext) btnNext->show();
    if (btnHintUI) btnHintUI->hide();
    if (coinCount_) coinCount_->show();
    // 9 .. 13
    gsm.addCoins(coinOnQuestComplete);
    animateAlphabetsToRight();
    addAwesomeImage();
    callHook(boardHooks().logSubLevelCompleted, gsm.getUserLevel());
    playSound(AppMacros::ZOQ_SOUND_LEVEL_UP);
    // 14, 15
    if (gsm.solveCount() < INT32_MAX) gsm.setSolveCount(gsm.solveCount() + 1);
    toggleTryAgain(false, true);
    // 16
    invoke("showQuestCompleteUIWithDelay", 1.5f, [this] { showQuestCompleteUIWithDelay(); });
    // 17: decided before the level id moves on
    if (doShowAd()) callHook(boardHooks().showAd);
    // 18
    gsm.levelUp();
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

void GameScene::removeAwesomeImage() {
    if (awesome_) awesome_->hide();
    if (coinCount_) coinCount_->hide();
}

void GameScene::awardCoinNLoadNextLevel() {
    if (questComplete_) questComplete_->show();
    if (coinCount_) coinCount_->hide();
    if (btnNext) btnNext->hide();
    invoke("animateCoins", 0.4f, [this] { animateCoins(); });
}

void GameScene::animateCoins() {
    float t = float(coinOnQuestComplete) * 0.15f + 1.0f;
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
        Vec2 to = lblCoins_ ? (coinIcon ? coinIcon->worldPosition() : lblCoins_->worldPosition()) : Vec2{600, 60};
        // A flat turn of 250 degrees about the vertical axis reads on a flat screen as a spin.
        tween::rotate(coin, 250.0f, 1.0f).ease(Ease::Linear);
        tween::scale(coin, 0.6f, 1.0f).ease(Ease::InQuad);
        NodeRef coinRef(coin);
        NodeRef self(node());
        tween::moveWorld(coin, to, 1.0f).ease(Ease::InOutQuad).onComplete([this, coinRef, self] {
            if (Node* c = coinRef.get()) c->destroy();
            if (!self) return;
            playSound(AppMacros::ZOQ_SOUND_ADD_COINS);
            Node* counter = coinIcon ? coinIcon.get() : lblCoins_.get();
            if (counter && counter->animator()) counter->animator()->play("scaleUp");
            upDateCoinsOnScreen();
        });
    }
    if (imgQuestCompCoin) imgQuestCompCoin->hide();
}

void GameScene::hindeQuestCompleteUI() {
    if (questComplete_) questComplete_->hide();
}

void GameScene::coinMoveUpAnimationDidComplete() {
    if (aniContr) aniContr->hideLevelUpAni();
    removeAwesomeImage();
    toggleSocialButton(true);
    if (bgHint) bgHint->show();
    if (btnHintUI) btnHintUI->show();
    playSound(AppMacros::ZOQ_SOUND_ADD_COINS);
    if (GameStateManager::Instance().userCategory() == UserInfo::DAILY_CAT && boardHooks().dailyPuzzleDidEnd)
        boardHooks().dailyPuzzleDidEnd();
    else
        loadNextLevel();
    if (aniContr) aniContr->playCoinMoveUpAnimation();
    else showAlertsAfterLevelComplete();
}

} // namespace wl
