#pragma once
// The loading screen. It shows the theme's loading pictures, loads the catalogue and the player's
// progress, starts the world-time request, and opens "GameScene" once both its own loading and
// the remote settings are done, trying again every 0.5 s until then.
#include <cstdint>
#include <string>

#include "engine/Behaviour.hpp"
#include "engine/EventBus.hpp"
#include "engine/Node.hpp"

namespace wl {

class MainMenu : public Behaviour {
public:
    static inline const std::string FIRST_RUN_KEY = "fRun";
    static inline const std::string FIRST_RUN_MARK = "233";
    static constexpr float kRetrySeconds = 0.5f;

    static MainMenu* shared;   // the live loading screen

    MainMenu();
    ~MainMenu() override;
    std::string className() const override { return "MainMenu"; }
    void start() override;

    void loadGameScene();
    void generalButtonClicked();
    void kidsPlayButtonClicked();
    void logoButtonClicked();
    // Shows the loading pictures of the current theme, or of the given one.
    void updateBG();
    void updateBG(const std::string& themeId);

    bool isTestBuild = false;             // from the screen's design
    NodeRef bg;                           // the full-screen loading picture
    NodeRef logo;                         // the title picture over it
    bool isSettingsLoad = false;          // local loading done
    bool isRemoteSettingsLoaded = false;  // the remote settings answered
    bool gameSceneRequested() const { return gameSceneRequested_; }

private:
    EventBus::Listening remoteSettings_;
    void retryLater();
    void chooseCategory(int32_t catId);
    bool gameSceneRequested_ = false;
};

} // namespace wl
