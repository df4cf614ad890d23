#include "board/DailyPuzzleModel.hpp"

#include "core/Directory.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"

namespace wl {

bool DailyPuzzleModel::isActive() const { return GameStateManager::Instance().userCategory() == UserInfo::DAILY_CAT; }

bool DailyPuzzleModel::cacheBelongsToAnotherPuzzle(const std::string& cachedWord, const std::string& answer) const {
    return isActive() && cachedWord != answer;
}

void DailyPuzzleModel::levelSolved() { notBuiltYet("DailyPuzzle.lblTimer hidden"); }

bool DailyPuzzleModel::endSolvedLevel() {
    // The daily puzzle is not built yet: a daily level ends like any other, and the board sets up
    // its next level (DailyPuzzle.dailyPuzzleDidEnd will take the daily category's end).
    return false;
}

bool DailyPuzzleModel::settingsButtonClicked() {
    if (!isActive()) return false;
    notBuiltYet("DailyPuzzle.backBtnClicked");
    return true;
}

void DailyPuzzleModel::togglePuzzleIcon(bool show) {
    notBuiltYet(show ? "DailyPuzzle.togglePuzzleIcon(true)" : "DailyPuzzle.togglePuzzleIcon(false)");
}

} // namespace wl
