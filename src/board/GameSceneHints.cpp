// The letter hints as they act on the board: expose one letter, remove the decoys, solve.
#include <algorithm>

#include "board/AlphabetObject.hpp"
#include "board/BoardHooks.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/ZOQAlert.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {
void showNoLetterToExposeAlert() {
    ZOQAlert::showAlertWith("", AppMacros::ZOQ_NO_CHAR_LEFT_TO_EXPOSE, AppMacros::OK, "");
}
} // namespace

void GameScene::exposeButtonCallback() {
    GameStateManager& gsm = GameStateManager::Instance();
    // A solved level, or no level at all once every category is finished, has nothing to expose.
    if (!levelInPlay()) return;
    // 1
    if (visiableAlphaSpaces_.empty()) return;
    // 2: a slot whose letter still has a free tile on the pad. The list's own order decides; a
    // slot whose letter has no free tile left (every such tile sits in another slot) cannot be
    // filled by this hint, so it is never chosen and never paid for.
    auto canFill = [&](EmptyAlphaSpace* s) {
        if (s->isOccupied()) return false;
        int idx = s->visiableIndex;
        return idx >= 0 && size_t(idx) < wordsArray_.size() && findAlphabetObject(wordsArray_[size_t(idx)]) != nullptr;
    };
    std::vector<EmptyAlphaSpace*> candidates;
    for (EmptyAlphaSpace* s : visiableAlphaSpaces_)
        if (canFill(s)) candidates.push_back(s);
    if (candidates.empty()) {
        showNoLetterToExposeAlert();
        return;
    }
    EmptyAlphaSpace* slot = candidates[0];
    if (candidates.size() > 1) {
        int r = services().random ? services().random->range(1, 2147483647) : 1;
        slot = candidates[size_t(r % int(candidates.size() - 1))];
    }
    // 3
    bool paid = gsm.isFreeExposeUsed();
    if (paid && !gsm.deductCoins(AppMacros::EXPOSE_LETTER_COINS)) {
        inAppButtonCallback();
        return;
    }
    // 4, 5
    removeEmptySpaceFromEmptySpaceArray(slot);
    int index = slot->visiableIndex;
    gsm.freeExposeUsed();
    gsm.cache.exposeLtrUsed();
    // 6
    if (!wordsArray_.empty()) {
        playSound(AppMacros::ZOQ_SOUND_COIN_EXPOSE_LETTER);
        AlphabetObject* tile = size_t(index) < wordsArray_.size() ? findAlphabetObject(wordsArray_[size_t(index)]) : nullptr;
        if (tile) {
            tile->isFixed = true;
            animateAlphaToEmptySpace(tile, slot);
            gsm.cache.letterExposed(tile->getCharValue(), slot->visiableIndex);
            callHook(boardHooks().logExposeLetter);
        }
        gsm.setSolveCount(0);
    }
    // 7 .. 9
    upDateCoinsOnScreen();
    if (paid) callHook(boardHooks().reportExposeLetterUse);
    checkQuestCompletion();
}

void GameScene::removeLetterCallback(bool free) {
    GameStateManager& gsm = GameStateManager::Instance();
    // The player's own use needs a level in play; the restore (free) runs while one is set up.
    if (!free && !levelInPlay()) return;
    bool paid = gsm.isFreeRemoveUsed() && !free;
    if (paid && !gsm.deductCoins(AppMacros::REMOVE_LETTER_COINS)) {
        inAppButtonCallback();
        return;
    }
    gsm.freeRemoveUsed();
    gsm.cache.removeLtrUsed();
    playSound(AppMacros::ZOQ_SOUND_COIN_REMOVE_LETTER);
    for (const std::string& letter : randomLetterObjects_)
        if (AlphabetObject* tile = findAlphabetObject(letter)) tile->setInActive();
    callHook(boardHooks().logRemoveLetter);
    upDateCoinsOnScreen();
    gsm.setSolveCount(0);
    if (paid) callHook(boardHooks().reportRemoveLettersUse);
}

void GameScene::solveButtonCallback(bool free) {
    GameStateManager& gsm = GameStateManager::Instance();
    // Solving again would pay the reward and move the level id on a second time.
    if (!levelInPlay()) return;
    // 1
    bool paid = gsm.isFreeSolveUsed() && (!gsm.cache.isSolvedFree() || free);
    if (paid && !gsm.deductCoins(AppMacros::SOLVE_QUEST_COINS)) {
        inAppButtonCallback();
        return;
    }
    // 2, 3
    gsm.freeSolveUsed();
    gsm.cache.solveLtrUsed();
    upDateCoinsOnScreen();
    playSound(AppMacros::ZOQ_SOUND_COIN_SOLVE_QUEST);
    // 4: tiles the player placed go back to the pad first, so the answer shown is the word
    // itself; letters exposed by hints are right already and stay.
    for (AlphabetObject* a : alphabets_) {
        if (!a || !a->getIsMoved() || a->isFixed) continue;
        if (EmptyAlphaSpace* s = a->spaceRef) {
            s->isFilled = false;
            s->occupiedChar = "";
            addEmptySpaceToEmptySpaceArray(s);
        }
        a->spaceRef = nullptr;
        a->setIsMoved(false);
        a->changeAlphaSpacePos(a->initialPos());
    }
    // 5: the exposed slots keep their letters; the other slots take the word's remaining letters.
    std::vector<bool> done(wordsArray_.size(), false);
    for (EmptyAlphaSpace* s : currentAlphaSpaces_)
        if (s->isFilled && s->visiableIndex >= 0 && size_t(s->visiableIndex) < done.size()) done[size_t(s->visiableIndex)] = true;
    std::vector<EmptyAlphaSpace*> byIndex = currentAlphaSpaces_;
    std::sort(byIndex.begin(), byIndex.end(), [](auto* x, auto* y) { return x->visiableIndex < y->visiableIndex; });
    for (EmptyAlphaSpace* s : byIndex) {
        size_t idx = size_t(s->visiableIndex);
        if (s->isFilled || idx >= wordsArray_.size()) continue;
        if (AlphabetObject* tile = findAlphabetObject(wordsArray_[idx])) {
            tile->isFixed = false;
            animateAlphaToEmptySpace(tile, s);
        }
    }
    // 6 .. 9
    questComplete();
    gsm.setSolveCount(0);
    callHook(boardHooks().logSolveQuestion);
    if (paid) callHook(boardHooks().reportSolveLettersUse);
}

void GameScene::autoAnimateCharactersToCompleteQuest(const std::string& pWord) {
    for (char c : pWord) {
        AlphabetObject* tile = findAlphabetObject(std::string(1, c));
        if (!tile) continue;
        tile->isFixed = false;
        tile->autoAnimateCharaterToEmptySpace();
    }
}

} // namespace wl
