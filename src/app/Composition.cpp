#include "app/Composition.hpp"

#include <memory>
#include <string>

#include "board/AlphabetObject.hpp"
#include "board/AnimationController.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "board/imageHint.hpp"
#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/ThemeController.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/RecyclingList.hpp"
#include "engine/ScrollView.hpp"
#include "features/CategoryUI.hpp"
#include "features/DailyPuzzle.hpp"
#include "features/DailyRewardUI.hpp"
#include "features/GameController.hpp"
#include "features/HintMenu.hpp"
#include "features/MainMenu.hpp"
#include "features/MenuUI.hpp"
#include "features/QuestCompleteUI.hpp"
#include "features/QuestManager.hpp"
#include "features/QuestUI.hpp"
#include "features/Levelup.hpp"
#include "features/SettingsUI.hpp"
#include "features/TeasureBoxUI.hpp"
#include "features/ThemeManager.hpp"
#include "features/TutorialManager.hpp"
#include "services/CrossPromotionAd.hpp"
#include "features/NotificationHandler.hpp"
#include "features/TImer.hpp"
#include "services/AdManager.hpp"
#include "services/InAppMenu.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/SocialManager.hpp"
#include "services/SocialPanels.hpp"
#include "platform/Services.hpp"
#include "platform/desktop/LocalGameServices.hpp"
#include "services/facebookHandler.hpp"
#include "services/RemoteParamManager.hpp"

namespace wl {

namespace {

template <class T> void layoutClass(const std::string& name) {
    engine().registerBehaviour(name, [] { return std::make_unique<T>(); });
}

template <class T> T* onScreen() {
    Node* root = engine().screenRoot();
    return root ? root->findBehaviour<T>() : nullptr;
}

} // namespace

void registerLayoutBehaviours() {
    // the engine's own
    layoutClass<ScrollView>("ScrollView");
    layoutClass<RecyclingList>("RecyclingList");
    // the loading screen
    layoutClass<MainMenu>("MainMenu");
    layoutClass<RemoteParamManager>("RemoteParamManager");
    layoutClass<AppTrackingManger>("AppTrackingManger");
    // the game screen: the board ...
    layoutClass<GameScene>("GameScene");
    layoutClass<AlphabetObject>("AlphabetObject");
    layoutClass<EmptyAlphaSpace>("EmptyAlphaSpace");
    layoutClass<imageHint>("imageHint");
    layoutClass<AnimationController>("AnimationController");
    // ... its controller and its panels
    layoutClass<GameController>("GameController");
    layoutClass<HintMenu>("HintMenu");
    layoutClass<TutorialManager>("TutorialManager");
    layoutClass<TutorialAlertUI>("TutorialAlertUI");
    layoutClass<InAppMenu>("InAppMenu");
    layoutClass<QuestCompleteUI>("QuestCompleteUI");
    // ... the menu with its two tabs and the quest rows
    layoutClass<MenuUI>("MenuUI");
    layoutClass<QuestUI>("QuestUI");
    layoutClass<QuestCell>("QuestCell");
    layoutClass<CategoryUI>("CategoryUI");
    // ... the settings, the themes, the level-up panel, the treasure box and the promotion banner
    layoutClass<ThemeManager>("ThemeManager");
    layoutClass<ThemeSwatch>("ThemeSwatch");
    layoutClass<SettingsUI>("SettingsUI");
    layoutClass<Levelup>("Levelup");
    layoutClass<TeasureBoxUI>("TeasureBoxUI");
    layoutClass<CrossPromotionAd>("CrossPromotionAd");
    layoutClass<DailyPuzzle>("DailyPuzzle");
    layoutClass<TImer>("TImer");
    // ... and the game service's windows
    layoutClass<AchievementsUI>("AchievementsUI");
    layoutClass<RatingPrompt>("RatingPrompt");
    layoutClass<LeaderboardNote>("LeaderboardNote");
    layoutClass<NotificationHandler>("NotificationHandler");
    layoutClass<DailyRewardUI>("DailyRewardUI");
    layoutClass<DailyRewardCell>("DailyRewardCell");
}

void prepareGame() {
    registerLayoutBehaviours();

    // Services the board and the panels call.
    directory().setAdvertising(&AdManager::instance());
    // Sharing, feedback, rating and the game service.
    directory().setSocial(&SocialManager::instance());
    engine().setProvided("SocialManager");

    // Listeners of the game events, in this order: a level's analytics event goes out before
    // the achievement it earns, and an achievement's one-time mark before the quests read it.
    AnalyticsManager::instance().listenTo(gameEvents());
    SocialManager::instance().listenTo(gameEvents());
    QuestManager::instance().listenTo(gameEvents());
    // A theme sent by the remote settings dresses the game while the player has chosen none.
    static EventBus::Listening remoteTheme;
    remoteTheme = gameEvents().listen<RemoteSettingsLoaded>([](const RemoteSettingsLoaded&) {
        ThemeController::shared().offerRemoteTheme(ZOQRemoteSettings::shared().themeId);
    });
    // The loading screen has loaded the game: the social network's client starts (and wakes
    // again on every return to the foreground).
    static EventBus::Listening startUp;
    startUp = gameEvents().listen<StartUpLoaded>([](const StartUpLoaded&) {
        SocialManager::instance();
        facebookHandler::instance().start();
    });
    static int resumeListener = -1;
    if (resumeListener < 0)
        resumeListener = engine().addPauseListener([](bool paused) {
            if (!paused) facebookHandler::instance().onResume();
        });

    // A dialog opens with the panels' window sound (silent while the sound is off).
    DialogLayer::instance().onShown = [] {
        ZOQSoundMgr::playSoundWithName(AppMacros::ZOQ_SOUND_WINDOW_APPEAR, services().audio);
    };

    // The back key goes to the game screen's controller (none while another screen is open).
    engine().onBackKey = [] {
        GameScreenController* controller = directory().gameController();
        return controller && controller->backKeyPressed();
    };
    // So does a click on the dim outside the open panels.
    engine().onBackdropTap = [](Vec2 p) {
        GameScreenController* controller = directory().gameController();
        return controller && controller->clickOutsidePanels(p);
    };
}

void prepareDesktopServices(LocalGameServices& games) {
    // The local game service shows its book, its note and its rating prompt in the game's own
    // panels on the game screen; elsewhere (the loading screen) there is nothing to open.
    games.onShowAchievements = [] {
        if (auto* panel = onScreen<AchievementsUI>()) panel->showWithAni();
    };
    games.onShowLeaderboards = [] {
        if (auto* panel = onScreen<LeaderboardNote>()) panel->showWithAni();
    };
    games.onShowRatingPrompt = [](std::function<void()> closed) {
        auto* panel = onScreen<RatingPrompt>();
        if (!panel) return false;
        panel->showWithAni(std::move(closed));
        return true;
    };
}

} // namespace wl
