#pragma once
// The game screen's controller: the back key closes the first open panel in its order, and with
// none open asks whether to quit; the watch-a-video button shows only while a rewarded video is
// ready (checked every frame), unless the board or the daily puzzle has hidden it; the board's
// reset and share buttons; and the capture of the screen into a PNG that the share button and
// the level-up screen hand to the system.
#include <functional>
#include <string>
#include <vector>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class GameController : public Behaviour, public GameScreenController {
public:
    GameController();
    ~GameController() override;
    std::string className() const override { return "GameController"; }
    void start() override;
    void update(float dt) override;

    // The live game screen's controller (set when it starts).
    static GameController* shared;

    void toggleVideoAdBtn(bool show) override;
    // The video button: the standard video, 15 coins once it has paid.
    void videoAdButtonClicked();
    NodeRef videoAdBtn;
    bool isHiddenByGameScene = false;

    bool backKeyPressed() override;
    // A click on the dim outside every open panel's window closes what the back key would close
    // first, as the back key does; nothing when that panel does not take such a click (the
    // tutorial asks first) or when no panel in the order is open (the level-complete panel).
    bool clickOutsidePanels(Vec2 p) override;
    // The panels the back key closes, the first open one first: the game service's small
    // windows over everything, then the menu, the settings, the coins menu, the daily-reward
    // calendar, the level-up screen, the treasure box, the hint menu, and last the tutorial
    // (which asks first).
    std::vector<ClosablePanel*> backKeyOrder() const;

    // The board's reset button: every placed letter that is not fixed goes home ("ResetBtn").
    void resetAlphabets();
    // The board's share button ("ShareBtn"): the screen, captured, handed to the system.
    void sharePhoto();
    void sharePhoto(std::function<void(const std::string& path)> photoCapture) { captureNSharePhoto(std::move(photoCapture)); }
    void captureNSharePhoto(std::function<void(const std::string& path)> photoCapture) override;

    // Where the capture of a level goes: the cache folder, and the level id kept to 0-9, A-Z,
    // a-z and "-" ("level" when nothing is left), with ".png".
    static std::string photoPath(const std::string& cacheFolder, const std::string& levelId);
};

} // namespace wl
