#pragma once
// The panels of the game screen as the board, the other panels and the game-screen controller
// call them. Each panel class implements its interface here; Directory finds the live one.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Geometry.hpp"

namespace wl {

// A panel the back key can close. Panels written on the panel base (core/Panel.hpp) get both
// from it; their interfaces below derive from this one virtually, so the two meet in one.
class ClosablePanel {
public:
    virtual ~ClosablePanel() = default;
    virtual bool isOpen() const = 0;       // the panel's isShowing
    virtual void closeByBackKey() = 0;     // as its own close button does
    // Whether a click outside every open window may close it now as the back key does
    // (closeByBackKey). Panels on the panel base take it once their opening clip has played;
    // others (the tutorial, whose back key asks first) never do.
    virtual bool closesOnClickOutside() const { return false; }
};

// The hint menu (features/HintMenu).
class HintPanel : public virtual ClosablePanel {
public:
    virtual void showWithAni() = 0;
};

// The level-complete panel (features/QuestCompleteUI).
class LevelCompletePanel {
public:
    virtual ~LevelCompletePanel() = default;
    virtual void showWithAnimation(int32_t coins, const std::string& word) = 0;
};

// The slide-in menu with its Quests and Categories tabs (features/MenuUI).
class MenuPanel : public virtual ClosablePanel {
public:
    // Opens on the Categories tab (true) or the Quests tab (false); nothing while it is open.
    virtual void showWithAnimation(bool showCatgories) = 0;
    virtual void hideWithAnimation() = 0;
};

// The settings panel (features/SettingsUI).
class SettingsPanel : public virtual ClosablePanel {
public:
    virtual void showWithAni() = 0;
};

// The main-level-up panel (features/Levelup).
class LevelUpPanel : public virtual ClosablePanel {
public:
    virtual void showLevelUpWithAni() = 0;
};

// The tutorial of the first level (features/TutorialManager). Its back key asks whether to end
// it, while it guides or its opening prompt shows.
class TutorialGuide : public virtual ClosablePanel {
public:
    // The guide's object comes on: the opening prompt shows.
    virtual void activate() = 0;
    // The hand is guiding: the board keeps its tips and hint-icon blinking for later.
    virtual bool guiding() const = 0;
};

// The coins menu (services/InAppMenu): free ways to earn coins.
class CoinsPanel : public virtual ClosablePanel {
public:
    virtual void showWithAni() = 0;
    virtual void closeButtonCallback() = 0;
};

// The treasure box (features/TeasureBoxUI): a wallet of coins, one for every full-screen advert
// shown, that can be emptied into the player's coins once it holds maxAd.
class TreasureBoxPanel : public virtual ClosablePanel {
public:
    static constexpr int32_t maxAd = 10;
    virtual void showWithAni() = 0;
};

// What dresses the game screen (features/ThemeManager): the category's picture set at every
// level load, and the chosen theme.
class ScreenTheme {
public:
    virtual ~ScreenTheme() = default;
    virtual void updateTheme() = 0;
    // The play area's normal picture in the current set ("playAreaBg", "kid-playAreaBg", ...),
    // which it shows again after "tryAgain".
    virtual std::string playAreaPicture() const = 0;
};

// The promotion banner inside the settings panel (services/CrossPromotionAd): the panel tells
// it each time it shows it, and the banner moves on to the next game.
class PromotionBanner {
public:
    virtual ~PromotionBanner() = default;
    virtual void bannerShown() = 0;
};

// The game screen's effects (board/AnimationController) that the panels play.
class ScreenEffects {
public:
    virtual ~ScreenEffects() = default;
    virtual void showMainLevelUpAni() = 0;
    virtual void hideMainLevelUpAni() = 0;
    virtual void startCoinRain() = 0;            // a claimed daily reward
};

// The daily puzzle of the game screen (features/DailyPuzzle): its icon, its countdown and the
// settings button that is its close button while it is played.
class DailyPuzzlePanel {
public:
    virtual ~DailyPuzzlePanel() = default;
    // The daily level was solved: the countdown hides.
    virtual void hideTimer() = 0;
    // The coin clip of the solved daily level has played: back to the player's own category.
    virtual void dailyPuzzleDidEnd() = 0;
    // The close button: leave the daily puzzle unsolved.
    virtual void backBtnClicked() = 0;
    // Re-evaluate and show the icon, or hide it.
    virtual void togglePuzzleIcon(bool show) = 0;
};

// The daily reward calendar (features/DailyRewardUI).
class DailyRewardPanel : public virtual ClosablePanel {
public:
    // Fetches "today"; opens when forced (the settings) or when a reward waits (the game start).
    virtual void showUIWithAnimation(bool isForced) = 0;
};

// A small window of the outside services (the achievements board, the rating prompt, the note
// that there is no leaderboard yet). It opens over any other panel, so the back key closes it
// first.
class ServicePanel : public virtual ClosablePanel {};

// The game screen's controller (features/GameController): the back key goes to it, and the
// level-up screen borrows its capture of the screen.
class GameScreenController {
public:
    virtual ~GameScreenController() = default;
    // The back key went down; true when it closed something or asked something.
    virtual bool backKeyPressed() = 0;
    // A click at p on the dim around the open panels: closes the panel the back key would close
    // first, when p lies outside every open panel's window and that panel takes such a click.
    // True when it closed one.
    virtual bool clickOutsidePanels(Vec2 p) = 0;
    // Shows or hides the watch-a-video button; hidden this way it stays hidden, shown it
    // follows whether a rewarded video is ready again.
    virtual void toggleVideoAdBtn(bool show) = 0;
    // At the end of this frame, writes the whole screen as a PNG into the cache folder (named
    // after the level) and hands its path to photoCapture; nothing is handed when it failed.
    virtual void captureNSharePhoto(std::function<void(const std::string& path)> photoCapture) = 0;
};

} // namespace wl
