#include "board/DailyPlay.hpp"

#include "core/Directory.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"

namespace wl {

bool DailyPlay::isActive() const { return GameStateManager::Instance().userCategory() == UserInfo::DAILY_CAT; }

void DailyPlay::levelSolved() {
    if (DailyPuzzlePanel* daily = directory().dailyPuzzle()) daily->hideTimer();
}

bool DailyPlay::endSolvedLevel() {
    if (!isActive()) return false;
    DailyPuzzlePanel* daily = directory().dailyPuzzle();
    if (!daily) return false;
    daily->dailyPuzzleDidEnd();
    return true;
}

bool DailyPlay::settingsButtonClicked() {
    if (!isActive()) return false;
    if (DailyPuzzlePanel* daily = directory().dailyPuzzle()) daily->backBtnClicked();
    return true;
}

void DailyPlay::togglePuzzleIcon(bool show) {
    if (DailyPuzzlePanel* daily = directory().dailyPuzzle()) daily->togglePuzzleIcon(show);
}

} // namespace wl
