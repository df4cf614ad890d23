#include "features/GameController.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/Panel.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "features/NotificationHandler.hpp"

namespace wl {

GameController* GameController::shared = nullptr;

GameController::GameController() {
    defineOperation("videoAdButtonClicked", [this] { videoAdButtonClicked(); });
    defineOperation("resetAlphabets", [this] { resetAlphabets(); });
    defineOperation("sharePhoto", [this] { sharePhoto(); });
}

GameController::~GameController() {
    if (shared == this) shared = nullptr;
}

void GameController::start() {
    shared = this;
    videoAdBtn = NodeRef(findNode("videoAdBtn"));
}

void GameController::update(float) {
    Node* b = videoAdBtn.get();
    if (!b || isHiddenByGameScene) return;
    const bool ready = directory().advertising().isRewardedAdAvailable();
    if (ready && !b->activeSelf()) b->show();
    else if (!ready && b->activeSelf()) b->hide();
}

void GameController::toggleVideoAdBtn(bool show) {
    isHiddenByGameScene = !show;
    if (Node* b = videoAdBtn.get()) b->setActive(show);
}

void GameController::videoAdButtonClicked() { directory().advertising().showRewardedVideo(directory().board()); }

std::vector<ClosablePanel*> GameController::backKeyOrder() const {
    std::vector<ClosablePanel*> order;
    Directory& d = directory();
    // The game service's small windows open over everything else: they close first.
    for (ServicePanel* p : d.openServicePanels()) order.push_back(p);
    if (MenuPanel* menu = d.menu()) order.push_back(menu);
    if (SettingsPanel* settings = d.settings()) order.push_back(settings);
    if (CoinsPanel* coins = d.inAppMenu()) order.push_back(coins);
    if (DailyRewardPanel* rewards = d.dailyRewards()) order.push_back(rewards);
    if (LevelUpPanel* levelUp = d.levelUp()) order.push_back(levelUp);
    // The treasure box right after the level-up screen, so that the back key never asks to quit
    // over an open box.
    if (TreasureBoxPanel* box = d.treasureBox()) order.push_back(box);
    if (HintPanel* hints = d.hintMenu()) order.push_back(hints);
    if (TutorialGuide* tutorial = d.tutorial()) order.push_back(tutorial);
    return order;
}

bool GameController::backKeyPressed() {
    for (ClosablePanel* panel : backKeyOrder()) {
        if (panel->isOpen()) {
            panel->closeByBackKey();
            return true;
        }
    }
    ZOQAlert::showAlertWith("", AppMacros::TXT_QUIT_APP(), AppMacros::TXT_YES, AppMacros::TXT_NO, [] {
        NotificationHandler::scheduleNotifications();
        engine().requestQuit();
    });
    return true;
}

bool GameController::clickOutsidePanels(Vec2 p) {
    ClosablePanel* first = nullptr;
    for (ClosablePanel* panel : backKeyOrder())
        if (panel->isOpen()) {
            first = panel;
            break;
        }
    if (!first || !first->closesOnClickOutside()) return false;
    // On any open window (its body or its buttons) a click is the window's own.
    for (Panel* open : Panel::openPanels(engine().screenRoot()))
        if (open->windowContains(p)) return false;
    first->closeByBackKey();
    return true;
}

void GameController::resetAlphabets() {
    if (BoardLink* board = directory().board()) board->resetAlphabetPositions();
    gameEvents().send(ResetLettersUsed{});
}

void GameController::sharePhoto() {
    gameEvents().send(ShareButtonClicked{});
    captureNSharePhoto([](const std::string& path) {
        if (SocialLink* social = directory().social()) social->openNativeShare(path);
    });
}

std::string GameController::photoPath(const std::string& cacheFolder, const std::string& levelId) {
    std::string name;
    for (unsigned char c : levelId)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-') name += char(c);
    if (name.empty()) name = "level";
    return cacheFolder + "/" + name + ".png";
}

void GameController::captureNSharePhoto(std::function<void(const std::string& path)> photoCapture) {
    // The frame being made is drawn whole before the next one begins: the capture runs then.
    std::weak_ptr<bool> alive = node() ? node()->lifeToken() : std::weak_ptr<bool>();
    engine().mainQueue().post([alive, photoCapture = std::move(photoCapture)] {
        if (alive.expired()) return;
        System* sys = services().system;
        if (!sys) return;
        const std::string folder = sys->temporaryCacheFolder();
        const std::string path = photoPath(folder, GameStateManager::Instance().getUserLevel());
        // The same level's earlier picture is replaced.
        if (!sys->captureScreen(path)) {
            logWarning("Could not capture the screen into " + path);
            return;
        }
        if (photoCapture) photoCapture(path);
    });
}

} // namespace wl
