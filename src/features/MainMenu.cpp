#include "features/MainMenu.hpp"

#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ThemeController.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQStoreManager.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "features/QuestManager.hpp"
#include "features/TimeController.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

MainMenu* MainMenu::shared = nullptr;

MainMenu::MainMenu() {
    shared = this;
    declareParam("isTestBuild", ParamKind::Bool, false);
    declareParam("bg", ParamKind::NodeName, false);
    declareParam("logo", ParamKind::NodeName, false);
    // The loading screen goes on once the remote settings are in.
    remoteSettings_ = gameEvents().listen<RemoteSettingsLoaded>([this](const RemoteSettingsLoaded&) {
        isRemoteSettingsLoaded = true;
        loadGameScene();
    });
    defineOperation("loadGameScene", [this] { loadGameScene(); });
    defineOperation("generalButtonClicked", [this] { generalButtonClicked(); });
    defineOperation("kidsPlayButtonClicked", [this] { kidsPlayButtonClicked(); });
    defineOperation("logoButtonClicked", [this] { logoButtonClicked(); });
}

MainMenu::~MainMenu() {
    if (shared == this) shared = nullptr;
}

void MainMenu::start() {
    isTestBuild = param<bool>("isTestBuild", isTestBuild);
    // The theme the player chose dresses the game from its first picture on.
    ThemeController::shared().restoreChosenTheme();
    if (!bg) bg = findNode(param<std::string>("bg", "bg"));
    if (!logo) logo = findNode(param<std::string>("logo", "logo"));

    // The pictures change once this start-up sequence is through.
    std::weak_ptr<bool> life = node() ? node()->lifeToken() : std::weak_ptr<bool>();
    auto showPictures = [this, life] {
        if (!life.expired()) updateBG();
    };
    if (auto* q = services().mainQueue) q->post(showPictures);
    else engine().mainQueue().post(showPictures);

    // No pause left by an earlier screen carries over.
    engine().timeScale = 1.0f;

    auto& state = GameStateManager::Instance();
    state.isTesting = isTestBuild;

    // The world time, for the notifications; nobody waits for it.
    TimeController::instace().getServerTime([](TimeController* sender, std::optional<DateTime> today) {
        sender->todayForNotifications = today;
    });

    {
        // The first-start marker and the new game it leads to are saved together.
        PlayerAction action;
        // First start on this device?
        if (ZOQUtill::getEncryptedValue(FIRST_RUN_KEY).empty()) {
            state.isFirstRun = true;
            ZOQUtill::saveEncryptedValue(FIRST_RUN_KEY, FIRST_RUN_MARK);
        } else {
            state.isFirstRun = false;
        }

        // The level catalogue, the quest list, then the progress.
        ZOQStoreManager::instance().loadMetaData();
        QuestManager::instance().loadMetaData();
        state.loadGame();
    }
    // The social manager (and the social network's client) start now that the game is loaded.
    gameEvents().send(StartUpLoaded{});

    // Then wait for the remote settings.
    isSettingsLoad = true;
    isRemoteSettingsLoaded = false;
    invoke("loadGameScene", kRetrySeconds, [this] { loadGameScene(); });
}

void MainMenu::retryLater() {
    cancelInvoke("loadGameScene");   // one pending retry at a time
    invoke("loadGameScene", kRetrySeconds, [this] { loadGameScene(); });
}

void MainMenu::loadGameScene() {
    if (!isSettingsLoad || !isRemoteSettingsLoaded) {
        retryLater();
        return;
    }
    cancelInvoke("loadGameScene");
    if (gameSceneRequested_) return;
    gameSceneRequested_ = true;
    GameStateManager::Instance().updateAdAfterEveryLevel();
    if (!engine().loadScreen("GameScene")) logError("The game screen cannot be opened");
}

// The level cache follows the category: the game screen restores its unfinished level from it,
// and the letters placed from then on must be kept under the chosen category's keys.
void MainMenu::chooseCategory(int32_t catId) {
    auto& state = GameStateManager::Instance();
    {
        PlayerAction action;
        state.updateCategory(catId);
        if (state.user()) state.loadCache();
    }
    loadGameScene();
}

void MainMenu::generalButtonClicked() { chooseCategory(UserInfo::DEF_CAT); }
void MainMenu::kidsPlayButtonClicked() { chooseCategory(UserInfo::KID_CAT); }
void MainMenu::logoButtonClicked() { chooseCategory(UserInfo::LOGO_CAT); }

// The theme the player chose on an earlier run (read back at the start of this screen).
void MainMenu::updateBG() { updateBG(ThemeController::shared().themeID()); }

void MainMenu::updateBG(const std::string& themeId) {
    if (themeId.empty()) {
        if (Node* b = bg.get()) b->setSprite("loading");
        if (Node* l = logo.get()) l->setSprite("text");
        return;
    }
    auto& res = Resources::instance();
    if (Node* b = bg.get(); b && res.hasPicture(themeId + "-loading")) b->setSprite(themeId + "-loading");
    if (Node* l = logo.get(); l && res.hasPicture(themeId + "-text")) l->setSprite(themeId + "-text");
}

} // namespace wl
