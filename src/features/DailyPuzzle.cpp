#include "features/DailyPuzzle.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Engine.hpp"
#include "features/TimeController.hpp"

namespace wl {

DailyPuzzle::DailyPuzzle() {
    declareParam("statusDelay", ParamKind::Number);      // the icon's first check after the screen opens
    declareParam("tallDrop", ParamKind::Number);         // windows taller than 9:16: icon and countdown move down
    defineOperation("dailyButtonClicked", [this] { dailyButtonClicked(); });
    defineOperation("backBtnClicked", [this] { backBtnClicked(); });
}

BoardLink* DailyPuzzle::board() const { return gameScene ? gameScene : directory().board(); }

void DailyPuzzle::start() {
    settingsBtn = NodeRef(findNode("btnSettings"));
    dailyIcon = NodeRef(findNode("dailyIcon"));
    lblTimer = NodeRef(findNode("lblTimer"));
    // 1
    Vec2 d = engine().displaySize();
    if (d.y > 0 && d.x / d.y < 0.56f && dailyIcon) {
        float drop = param<float>("tallDrop");
        dailyIcon->setPosition(dailyIcon->position() + Vec2{0, drop});
        if (lblTimer) lblTimer->setPosition({dailyIcon->position().x, lblTimer->position().y + drop});
    }
    // 2
    model_ = DailyPuzzleModel::getPuzzleInfo();
    // 3
    invoke("checkDailyPuzzleStatus", param<float>("statusDelay"), [this] {
        if (model_) checkDailyPuzzleStatus();
        else updatePuzzleInfo();
    });
    // 4
    if (lblTimer) lblTimer->hide();
}

void DailyPuzzle::setNode(const char* name, bool active) {
    if (Node* n = findNode(name)) n->setActive(active);
}

void DailyPuzzle::setSettingsSprite(const std::string& sprite) {
    if (settingsBtn) settingsBtn->setSprite(sprite);
}

void DailyPuzzle::updatePuzzleInfo() {
    model_.emplace(TimeController::instace().currTime());
    DailyPuzzleModel::savePuzzleInfo(*model_);
    if (dailyIcon) dailyIcon->show();
}

void DailyPuzzle::checkDailyPuzzleStatus() {
    if (!model_) return;
    // 1, 2
    updatePuzzleLevel = false;
    const DateTime now = TimeController::instace().currTime();
    int64_t days = model_->daysUntilExpiry(now);
    if (days == 1) {                       // 3: today's puzzle is open
        if (dailyIcon) dailyIcon->show();
    } else if (days >= 2) {                // 4: today's puzzle is done
        if (dailyIcon) dailyIcon->hide();
    } else if (days == 0) {                // 5: its day ended at the last midnight
        model_->updatePuzzleTime(model_->expireTime());
        if (dailyIcon) dailyIcon->show();
        updatePuzzleLevel = true;
    } else {                               // 6: more than a day has gone by
        model_->updatePuzzleTime(now);
        if (dailyIcon) dailyIcon->show();
        updatePuzzleLevel = true;
    }
}

void DailyPuzzle::togglePuzzleIcon(bool show) {
    if (show && model_) checkDailyPuzzleStatus();
    else if (dailyIcon) dailyIcon->hide();
}

void DailyPuzzle::dailyButtonClicked() {
    if (!model_) return;
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    // 1
    gameEvents().send(DailyPuzzleStarted{});
    // 2
    gsm.updateCategory(UserInfo::DAILY_CAT);
    // 3
    if (gsm.getUserLevel() == model_->level() || updatePuzzleLevel) gsm.levelUp();
    updatePuzzleLevel = false;
    // 4
    gsm.loadCache();
    // 5: no daily level left
    if (gsm.getCurrentLevelWord().empty()) {
        if (dailyIcon) dailyIcon->hide();
        if (lblTimer) lblTimer->hide();
        ZOQAlert::showAlertWith(AppMacros::ZOQ_LEVELS_COMPLETED_TITLE, AppMacros::ZOQ_NEW_PUZZLES, AppMacros::OK, "", [] {
            PlayerAction back;
            GameStateManager::Instance().reloadCategoryFromDisk();
            GameStateManager::Instance().loadCache();
        });
        return;
    }
    // 6
    playingLevel_ = gsm.getUserLevel();
    dayClosed_ = false;
    setSettingsSprite("close");
    if (lblTimer) lblTimer->show();
    lastCountdown_.clear();
    update(0);
    if (dailyIcon) dailyIcon->hide();
    if (BoardLink* b = board()) {
        b->resetAlphabetPositions();
        b->loadNextLevel();
        setNode("menuIcon", false);
        setNode("teasureBoxBtn", false);
        setNode("adsBtn", false);
        if (GameScreenController* c = directory().gameController()) c->toggleVideoAdBtn(false);
        setNode("lblLevel", false);
        setNode("levelBar", false);   // the label's plate goes with it
    }
}

void DailyPuzzle::update(float) {
    if (!model_ || !lblTimer || !lblTimer->activeInHierarchy()) return;
    const DateTime now = TimeController::instace().currTime();
    // 1
    if (now.date() >= model_->expireTime().date()) {
        puzzleTimesUp();
        return;
    }
    // 2
    std::string text = countdownText(now);
    if (text != lastCountdown_) {
        lastCountdown_ = text;
        lblTimer->setText(text);
    }
}

std::string DailyPuzzle::countdownText(const DateTime& now) {
    int h = 23 - now.hour(), m = 59 - now.minute(), s = 59 - now.second();
    return "New Daily Puzzle will be in " + std::to_string(h) + "h " + std::to_string(m) + "m " + std::to_string(s) + "s";
}

void DailyPuzzle::puzzleTimesUp() {
    if (!model_) return;
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    gsm.levelUp();
    model_->updatePuzzleTime(model_->expireTime());
    if (BoardLink* b = board()) b->loadNextLevel();
    playingLevel_ = gsm.getUserLevel();
}

void DailyPuzzle::hideTimer() {
    if (lblTimer) lblTimer->hide();
    closeSolvedDay();
}

void DailyPuzzle::closeSolvedDay() {
    if (!model_ || dayClosed_ || GameStateManager::Instance().userCategory() != UserInfo::DAILY_CAT) return;
    dayClosed_ = true;
    // dailyPuzzleDidEnd's steps 2 and 3, saved with the solved level's coins: the next puzzle
    // opens at the midnight after next, and the level just solved is recorded, so that the
    // next day's tap plays the level after it.
    model_->updatePuzzleTime(model_->expireTime());
    model_->updateLevel(playingLevel_.empty() ? GameStateManager::Instance().getUserLevel() : playingLevel_);
}

void DailyPuzzle::dailyPuzzleDidEnd() {
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    // 1
    setNode("lblLevel", true);
    setNode("levelBar", true);
    setSettingsSprite("settings");
    if (lblTimer) lblTimer->hide();
    if (dailyIcon) dailyIcon->hide();
    // 2, 3: done when the level was solved (closeSolvedDay), unless it was solved elsewhere
    closeSolvedDay();
    dayClosed_ = false;
    // 4
    gsm.reloadCategoryFromDisk();
    gsm.loadCache();
    if (BoardLink* b = board()) b->loadNextLevel();
    // 5
    gameEvents().send(DailyPuzzleEnded{});
}

void DailyPuzzle::backBtnClicked() {
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    // 1
    gameEvents().send(DailyPuzzleLeft{});
    // 2
    setSettingsSprite("settings");
    if (lblTimer) lblTimer->hide();
    if (dailyIcon) dailyIcon->show();
    // 3
    gsm.reloadCategoryFromDisk();
    gsm.loadCache();
    if (BoardLink* b = board()) {
        b->loadNextLevel();
        b->toggleSocialButton(true);
    }
    setNode("lblLevel", true);
    setNode("levelBar", true);
}

} // namespace wl
