// The letter hints as they act on the board: expose one letter, remove the decoys, solve.
#include "board/AlphabetObject.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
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
    // Each hint saves its coins, its marks and what it did to the board as one.
    PlayerAction action;
    // A solved level, or no level at all once every category is finished, has nothing to expose.
    if (!levelInPlay()) return;
    // 1, 2: only a slot whose letter still has a free tile is chosen (see BoardModel)
    BoardModel::ExposeChoice choice = model_.chooseExposeSlot(
        [] { return services().random ? services().random->range(1, 2147483647) : 1; });
    if (choice.what == BoardModel::ExposeChoice::NothingFree) return;
    if (choice.what == BoardModel::ExposeChoice::NoLetterLeft) {
        showNoLetterToExposeAlert();
        return;
    }
    // 3
    bool paid = gsm.isFreeExposeUsed();
    if (paid && !gsm.deductCoins(AppMacros::EXPOSE_LETTER_COINS)) {
        inAppButtonCallback();
        return;
    }
    // 4 .. 6
    gsm.freeExposeUsed();
    gsm.cache.exposeLtrUsed();
    if (!model_.wordsArray().empty()) {
        playSound(AppMacros::ZOQ_SOUND_COIN_EXPOSE_LETTER);
        int tile = model_.exposeLetter(choice.slot);
        if (tile >= 0) {
            moveTileToSlot(tile, choice.slot);
            gsm.cache.letterExposed(model_.tile(tile).charValue, model_.slot(choice.slot).visiableIndex);
            gameEvents().send(HintUsed{Hint::ExposeLetter});
        }
        gsm.setSolveCount(0);
    }
    // 7 .. 9
    upDateCoinsOnScreen();
    if (paid) gameEvents().send(HintPaidFor{Hint::ExposeLetter});
    checkQuestCompletion();
}

void GameScene::removeLetterCallback(bool free) {
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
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
    for (int tile : model_.removeDecoys())
        if (AlphabetObject* a = tileView(tile)) a->setInActive();
    closePadGaps();
    gameEvents().send(HintUsed{Hint::RemoveLetters});
    upDateCoinsOnScreen();
    gsm.setSolveCount(0);
    if (paid) gameEvents().send(HintPaidFor{Hint::RemoveLetters});
}

void GameScene::solveButtonCallback(bool free) {
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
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
    for (int tile : model_.sendPlacedTilesHome())
        if (AlphabetObject* a = tileView(tile)) a->changeAlphaSpacePos(a->initialPos());
    // 5
    autoAnimateCharactersToCompleteQuest(model_.firstWord(), 0);
    autoAnimateCharactersToCompleteQuest(model_.secondWord(), model_.upperRowSlots());
    // 6 .. 9
    questComplete();
    gsm.setSolveCount(0);
    gameEvents().send(HintUsed{Hint::SolveQuestion});
    if (paid) gameEvents().send(HintPaidFor{Hint::SolveQuestion});
}

void GameScene::autoAnimateCharactersToCompleteQuest(const std::string& pWord, int firstIndex) {
    model_.autoAnimateCharactersToCompleteQuest(pWord, firstIndex, [this](int tile) {
        if (AlphabetObject* a = tileView(tile)) a->autoAnimateCharaterToEmptySpace();
        else model_.autoAnimateCharaterToEmptySpace(tile);
    });
}

} // namespace wl

namespace wl {

void GameScene::closePadGaps() {
    // The tiles left on the pad after the decoys went close up, centred in as few rows as they
    // need, in their order; their names and letters stay.
    std::vector<AlphabetObject*> left;
    for (AlphabetObject* a : alphabets_)
        if (a && a->isActive()) left.push_back(a);
    constexpr size_t kPerRow = size_t(BoardModel::kTiles / 2);
    if (left.empty() || alphabets_.size() < 2 * kPerRow || !alphabets_[0] || !alphabets_[1] || !alphabets_[kPerRow - 1] ||
        !alphabets_[kPerRow])
        return;
    Vec2 first = alphabets_[0]->padPlace(), second = alphabets_[1]->padPlace();
    float pitch = second.x - first.x;
    float middle = (first.x + alphabets_[kPerRow - 1]->padPlace().x) * 0.5f;
    float rowY[2] = {first.y, alphabets_[kPerRow]->padPlace().y};
    size_t rows = left.size() <= kPerRow ? 1 : 2;
    size_t inFirst = (left.size() + rows - 1) / rows;
    for (size_t i = 0; i < left.size(); ++i) {
        size_t row = i < inFirst ? 0 : 1;
        size_t inRow = row == 0 ? inFirst : left.size() - inFirst;
        size_t k = row == 0 ? i : i - inFirst;
        float x = middle + (float(k) - float(inRow - 1) * 0.5f) * pitch;
        left[i]->moveHomeTo({x, rowY[row]}, 0.25f);
    }
}

} // namespace wl
