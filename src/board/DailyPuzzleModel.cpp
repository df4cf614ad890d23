#include "board/DailyPuzzleModel.hpp"

#include "board/BoardHooks.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"

namespace wl {

bool DailyPuzzleModel::isActive() const { return GameStateManager::Instance().userCategory() == UserInfo::DAILY_CAT; }

bool DailyPuzzleModel::cacheBelongsToAnotherPuzzle(const std::string& cachedWord, const std::string& answer) const {
    return isActive() && cachedWord != answer;
}

void DailyPuzzleModel::levelSolved() { callHook(boardHooks().dailyPuzzleHideTimer); }

bool DailyPuzzleModel::endSolvedLevel() {
    if (!isActive() || !boardHooks().dailyPuzzleDidEnd) return false;
    boardHooks().dailyPuzzleDidEnd();
    return true;
}

bool DailyPuzzleModel::settingsButtonClicked() {
    if (!isActive()) return false;
    callHook(boardHooks().dailyPuzzleBackBtnClicked);
    return true;
}

void DailyPuzzleModel::togglePuzzleIcon(bool show) { callHook(boardHooks().dailyPuzzleToggleIcon, show); }

} // namespace wl
