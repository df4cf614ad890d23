/*
 * Leads the player through spelling two words, pointing a hand and a glow at the tile to tap. The
 * prompt, TutorialAlertUI, calls setupNStartTutorial(); after that each onHandClick() presses the
 * tile pointed at and continueTutorial() chooses the next. Before the second word's last letter it
 * points once at a wrong letter, then at that tile's new place for a second tap. Completing,
 * skipping and the confirmed forced end mark the tutorial done, whereas a letter without a tile
 * only closes the guide. isShowing tells whether the guide is running, and taps are ignored
 * without it.
 */
#include "features/TutorialManager.hpp"

#include <cmath>

#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/TutorialLink.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

// Looks at the hand itself first and then at its direct children, but no deeper.
Animator* handAnimator(Node* hand) {
    if (!hand) return nullptr;
    if (Animator* a = hand->animator()) return a;
    for (auto& c : hand->children())
        if (Animator* a = c->animator()) return a;
    return nullptr;
}

} // namespace

// ---- TutorialManager

TutorialManager::TutorialManager() {
    defineOperation("onHandClick", [this] { onHandClick(); });
    defineOperation("playTutorial", [this] { playTutorial(); });
    defineOperation("skipTutorial", [this] { skipTutorial(); });
    defineOperation("forceEndTutorial", [this] { forceEndTutorial(); });
    defineOperation("exitTutorial", [this] { exitTutorial(); });
}

TutorialBoard* TutorialManager::board() const {
    if (gameScene) return gameScene;
    // Gives null when the directory's board is absent or is not a TutorialBoard, so callers test
    // the result.
    return dynamic_cast<TutorialBoard*>(directory().board());
}

void TutorialManager::activate() {
    if (node()) node()->show();
    // The prompt shows when the guide starts (its first frame); once started, at once.
    if (started() && tutorailAlert) {
        hideHand();
        tutorailAlert->show();
    }
}

bool TutorialManager::isOpen() const {
    // Counts the waiting prompt as open too, not only the running guide.
    return isShowing || (tutorailAlert && tutorailAlert->isShowing);
}

void TutorialManager::start() {
    hand = NodeRef(node()->find("hand"));
    glow_ = NodeRef(node()->find("tileGlow"));
    if (Node* a = node()->find("tutorailAlert")) tutorailAlert = a->getBehaviour<TutorialAlertUI>();
    // Set before the prompt is shown, because its buttons reach the guide through this pointer.
    if (tutorailAlert) tutorailAlert->tutorialMgr = this;
    hideHand();
    if (tutorailAlert) tutorailAlert->show();
}

void TutorialManager::setupNStartTutorial() {
    isShowing = true;
    gameEvents().send(TutorialProgress{TutorialStep::Started});
    TutorialBoard* b = board();
    firstWord = b ? b->firstWord() : std::string();
    secondWord = b ? b->secondWord() : std::string();
    // continueTutorial() adds one before it reads, so -1 makes the first letter index 0.
    currentIndex = -1;
    currentWord = 1;
    isWrongCharacter = false;
    isWrongCharacterDone = false;
    continueTutorial();
}

// Take the words "CAT" and "DOG". Indexes 0 to 2 point at C, A and T; the next call finds 3,
// switches to the second word and points at D, then O. At index 2 a wrong letter comes up and the
// index drops back to 1, so the call after its removal reaches 2 again and points at G. The last
// call finds 3 and completes the tutorial.
void TutorialManager::continueTutorial() {
    currentIndex += 1;
    if (currentWord == 1) {
        if (currentIndex < int(firstWord.size())) {
            findCurrentAlphaNUpdateHand(firstWord.substr(size_t(currentIndex), 1));
            return;
        }
        currentIndex = 0;
        currentWord = 2;
    }
    const int i = currentIndex;
    const int n = int(secondWord.size());
    if (i >= n) {
        tutorialDidComplete();
        return;
    }
    // isWrongCharacterDone lets the detour happen once; without it the last letter would never be
    // shown.
    if (i == n - 1 && !isWrongCharacterDone) {
        isWrongCharacter = true;
        throughAWrongCharacter(secondWord.substr(size_t(i), 1));
        currentIndex -= 1;   // the last letter is shown again later
        return;
    }
    findCurrentAlphaNUpdateHand(secondWord.substr(size_t(i), 1));
}

void TutorialManager::findCurrentAlphaNUpdateHand(const std::string& c) {
    TutorialBoard* b = board();
    LetterTile* tile = b ? b->findAlphabetObject(c) : nullptr;
    if (!tile) {
        // No tile for the letter: the guide closes quietly, without its marker.
        exitTutorial();
        return;
    }
    pointAt(tile);
}

void TutorialManager::throughAWrongCharacter(const std::string& correctChr) {
    TutorialBoard* b = board();
    LetterTile* tile = nullptr;
    // Random letters until one is not the right one and lies on the pad. The pad of a first
    // level always has decoys; should it have none, the guide closes quietly.
    for (int tries = 0; b && !tile && tries < 2000; ++tries) {
        std::string c = b->getRandomChar();
        if (c == correctChr) continue;
        tile = b->findAlphabetObject(c);
    }
    if (!tile) {
        exitTutorial();
        return;
    }
    pointAt(tile);
}

void TutorialManager::pointAt(LetterTile* tile) {
    // alpha is a bare pointer. alphaNode is kept beside it so that later steps can check that the
    // tile's node still exists before they use alpha.
    alpha = tile;
    alphaNode = NodeRef(tile->tileNode());
    if (Node* t = alphaNode.get())
        if (Animator* a = t->animator()) a->play(highLighAlphaAniName);
    if (Node* g = glow_.get()) {
        g->show();
        g->setWorldPosition(tile->intiailPos());
        if (Animator* a = g->animator()) a->play(highLighAlphaAniName);
    }
    setPositionAndPlayAnimation(tile->intiailPos());
}

void TutorialManager::setPositionAndPlayAnimation(Vec2 p) {
    Node* h = hand.get();
    if (!h) return;
    // The first time, the hand comes from below the pad.
    if (!h->activeSelf()) h->setWorldPosition({p.x, p.y + 160});
    h->show();
    h->bringToFront();
    // Only the target is set here; update() slides the hand there over the following frames.
    newPos = {p.x, p.y + kHandBelow};   // design pixels grow downwards
    if (Animator* a = handAnimator(h)) a->play(handAniName);
}

void TutorialManager::update(float dt) {
    Node* h = hand.get();
    if (!h || !h->activeInHierarchy()) return;
    Vec2 at = h->worldPosition();
    Vec2 d = newPos - at;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    // Leaves once the hand has arrived, which also keeps the division by dist below from being a
    // division by zero.
    if (dist <= 0) return;
    // With 100 pixels left and a step of 12 the hand moves 12 along the line. When the step covers
    // the whole distance it lands exactly on newPos, so it cannot overshoot and swing back.
    float step = kHandSpeed * dt;
    h->setWorldPosition(step >= dist ? newPos : Vec2{at.x + d.x / dist * step, at.y + d.y / dist * step});
}

void TutorialManager::stopHighlight() {
    if (Node* g = glow_.get()) g->hide();
    if (Node* t = alphaNode.get()) {
        if (Animator* a = t->animator()) a->stop();
        // Restores the normal size, whatever size the stopped animation left the tile at.
        t->setScale(1);
    }
}

void TutorialManager::onHandClick() {
    // While the delayed move is pending the hand still marks the old place, so taps are ignored;
    // another would press the wrong tile again too early.
    if (!isShowing || !alphaNode.get() || isInvoking("moveHandToRemvoeWrongAlpha")) return;
    stopHighlight();
    alpha->buttonClick();
    // The first tap on the wrong letter only schedules the move. The tap after that presses the
    // same tile again, now with isWrongCharacter cleared, and goes on to the real last letter.
    if (isWrongCharacter) {
        invoke("moveHandToRemvoeWrongAlpha", kRemoveWrongDelay, [this] { moveHandToRemvoeWrongAlpha(); });
    } else {
        continueTutorial();
    }
}

void TutorialManager::moveHandToRemvoeWrongAlpha() {
    // Checked again because the guide may have ended, or the tile gone, during the delay.
    if (!isShowing || !alphaNode.get()) return;
    if (Node* g = glow_.get()) {
        g->show();
        g->setWorldPosition(alpha->newLocation());
        if (Animator* a = g->animator()) a->play(highLighAlphaAniName);
    }
    setPositionAndPlayAnimation(alpha->newLocation());
    isWrongCharacter = false;
    isWrongCharacterDone = true;
}

void TutorialManager::tutorialDidComplete() {
    hideHand();
    GameStateManager::Instance().markTutorialDone();
    exitTutorial();
    // The guide is already closed when this message appears, and the advert waits for its OK. The
    // callback captures nothing, so it does not matter if this object is gone by then.
    ZOQAlert::showAlertWith("", AppMacros::TXT_TUTORIAL_COMPLETE, AppMacros::OK, "",
                            [] { directory().advertising().showAd(); });
    gameEvents().send(TutorialProgress{TutorialStep::Completed});
    isShowing = false;
}

void TutorialManager::confirmEnd(std::function<void()> confirmed) {
    // One question at a time: a second back key while it is asked waits for the answer.
    if (confirming_) return;
    confirming_ = true;
    // The answer may come after this node has been destroyed. Both callbacks test the token before
    // they touch any member.
    auto life = node()->lifeToken();
    ZOQAlert::showAlertWith(
        "", AppMacros::SKIP_TUTORIAL_MSG, AppMacros::TXT_SKIP, AppMacros::TXT_NO,
        [this, life, confirmed] {
            if (life.expired()) return;
            // Either answer clears the flag, so the question can be asked again later.
            confirming_ = false;
            confirmed();
        },
        [this, life] {
            if (!life.expired()) confirming_ = false;
        });
}

void TutorialManager::skipTutorial() {
    // Nothing is marked or closed until the player confirms; answering no leaves the guide or
    // prompt as it was.
    confirmEnd([this] {
        GameStateManager& gsm = GameStateManager::Instance();
        gsm.isTutorialSKipped = true;
        gsm.markTutorialDone();
        exitTutorial();
        gameEvents().send(TutorialProgress{TutorialStep::Skipped});
    });
}

void TutorialManager::forceEndTutorial() {
    confirmEnd([this] {
        stopHighlight();
        isShowing = false;
        GameStateManager& gsm = GameStateManager::Instance();
        gsm.isTutorialSKipped = true;
        gsm.markTutorialDone();
        gameEvents().send(TutorialProgress{TutorialStep::EndedByBackKey});
        // Drops a hand move still waiting from the wrong-letter step.
        cancelInvoke("moveHandToRemvoeWrongAlpha");
        hideHand();
        hideGuide();
    });
}

void TutorialManager::exitTutorial() {
    // Otherwise a move left over from this run could fire into a guide started again within the
    // delay.
    cancelInvoke("moveHandToRemvoeWrongAlpha");
    stopHighlight();
    hideHand();
    hideGuide();
    isShowing = false;
}

void TutorialManager::hideHand() {
    if (Node* h = hand.get()) h->hide();
}

void TutorialManager::hideGuide() {
    // The prompt may still be open here, as when the player skips from it, so it is closed along
    // with the guide.
    if (tutorailAlert && tutorailAlert->isShowing) tutorailAlert->close();
    if (node()) node()->hide();
}

// ---- TutorialAlertUI

TutorialAlertUI::TutorialAlertUI() {
    defineOperation("startTutorial", [this] { startTutorial(); });
    defineOperation("skipTutorial", [this] { skipTutorial(); });
    defineOperation("close", [this] { close(); });
}

void TutorialAlertUI::show() {
    resolveReferences();
    // An audio player assigned earlier is kept.
    if (!audioPlayer) audioPlayer = services().audio;
    openPanel();
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
}

void TutorialAlertUI::startTutorial() {
    if (!isShowing) return;
    if (node()) node()->bringToFront();
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    // The guide starts before the prompt closes, so isOpen() does not report a gap between the
    // two.
    if (tutorialMgr) tutorialMgr->setupNStartTutorial();
    closeWithAni(false);
}

void TutorialAlertUI::skipTutorial() {
    if (!isShowing) return;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    // The prompt does not close itself here. If the player confirms, exitTutorial() closes it
    // through hideGuide(); if not, it stays open.
    if (tutorialMgr) tutorialMgr->skipTutorial();
}

void TutorialAlertUI::close() { closeNow(); }

} // namespace wl
