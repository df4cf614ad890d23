#include "app/Composition.hpp"

#include <memory>
#include <string>

#include "board/AlphabetObject.hpp"
#include "board/AnimationController.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "board/imageHint.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/ThemeController.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "engine/Engine.hpp"
#include "engine/RecyclingList.hpp"
#include "engine/ScrollView.hpp"
#include "features/CategoryUI.hpp"
#include "features/DailyPuzzle.hpp"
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
#include "services/CrossPromotionAd.hpp"
#include "features/TImer.hpp"
#include "services/AdManager.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/RemoteParamManager.hpp"

namespace wl {

namespace {

template <class T> void layoutClass(const std::string& name) {
    engine().registerBehaviour(name, [] { return std::make_unique<T>(); });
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
}

void prepareGame() {
    registerLayoutBehaviours();

    // Services the board and the panels call.
    directory().setAdvertising(&AdManager::instance());

    // Listeners of the game events.
    AnalyticsManager::instance().listenTo(gameEvents());
    QuestManager::instance().listenTo(gameEvents());
    // A theme sent by the remote settings dresses the game while the player has chosen none.
    static EventBus::Listening remoteTheme;
    remoteTheme = gameEvents().listen<RemoteSettingsLoaded>([](const RemoteSettingsLoaded&) {
        ThemeController::shared().offerRemoteTheme(ZOQRemoteSettings::shared().themeId);
    });

    // The back key goes to the game screen's controller (none while another screen is open).
    engine().onBackKey = [] {
        GameScreenController* controller = directory().gameController();
        return controller && controller->backKeyPressed();
    };
}

} // namespace wl
