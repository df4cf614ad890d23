#pragma once
// The board's calls into panels and services that live outside it (menus, settings, the coins
// menu, the daily puzzle and reward, the tutorial, level-up and treasure box, advertising,
// analytics, achievements and the game-screen controller). Each is a slot that the panel or
// service fills in when it exists; an empty slot makes the call do nothing, so the board keeps
// every call in its place and order.
#include <functional>
#include <string>

namespace wl {

struct BoardHooks {
    // ---- menus and panels of the game screen
    std::function<void(bool categoryTab)> menuShowWithAnimation;     // MenuUI.showWithAnimation
    std::function<void()> settingsShowWithAni;                       // SettingsUI.showWithAni
    std::function<void()> inAppShowWithAni;                          // InAppMenu.showWithAni
    std::function<void()> teasureBoxShowWithAni;                     // TeasureBoxUI.showWithAni
    std::function<int()> teasureBoxMaxAd;                            // TeasureBoxUI.maxAd
    std::function<void()> levelUpShowWithAni;                        // Levelup.showLevelUpWithAni
    std::function<void(bool isForced)> dailyRewardShowUIWithAnimation;  // DailyRewardUI.showUIWithAnimation
    std::function<void(bool show)> tutorialSetShown;                 // the tutorial's object shown / hidden
    std::function<bool()> tutorialIsShowing;                         // TutorialManager.isShowing

    // ---- daily puzzle
    std::function<void(bool show)> dailyPuzzleToggleIcon;            // DailyPuzzle.togglePuzzleIcon
    std::function<void()> dailyPuzzleHideTimer;                      // DailyPuzzle.lblTimer hidden
    std::function<void()> dailyPuzzleDidEnd;                         // DailyPuzzle.dailyPuzzleDidEnd
    std::function<void()> dailyPuzzleBackBtnClicked;                 // DailyPuzzle.backBtnClicked

    // ---- themes
    std::function<void()> themeUpdate;                               // ThemeManager.updateTheme
    std::function<std::string()> currentThemeId;                     // ThemeController's theme id

    // ---- game-screen controller
    std::function<void(bool show)> toggleVideoAdBtn;                 // GameController.toggleVideoAdBtn

    // ---- advertising
    std::function<void()> showAd;                                    // AdManager.showAd
    std::function<void()> showBannerAds;                             // AdManager.showBannerAds

    // ---- achievements and rating
    std::function<void()> reportExposeLetterUse;                     // SocialManager.reportExposeLetterUse
    std::function<void()> reportRemoveLettersUse;                    // SocialManager.reportRemoveLettersUse
    std::function<void()> reportSolveLettersUse;                     // SocialManager.reportSolveLettersUse
    std::function<void()> showInAppRatingView;                       // SocialManager.showInAppRatingView

    // ---- analytics
    std::function<void(const std::string& name)> logEvent;           // AnalyticsManager.logEvent (no parameters)
    std::function<void()> logFreshUser;                              // AnalyticsManager.LogFreshUser
    std::function<void(int category)> logAllLevelsCompleted;         // AnalyticsManager.logAllLevelsCompleted
    std::function<void(const std::string& levelId)> logSubLevelCompleted;  // AnalyticsManager.LogSubLevelCompleted
    std::function<void(int mainLevel)> logLevelCompleted;            // AnalyticsManager.LogLevelCompleted
    std::function<void()> logExposeLetter;                           // AnalyticsManager.logExposeLetter
    std::function<void()> logRemoveLetter;                           // AnalyticsManager.logRemoveLetter
    std::function<void()> logSolveQuestion;                          // AnalyticsManager.logSolveQuestion
    std::function<void()> logShowFirstPicture;                       // AnalyticsManager.logShowFirstPicture
    std::function<void()> logShowSecondPicture;                      // AnalyticsManager.logShowSecondPicture
};

// The one set of hooks of the game.
BoardHooks& boardHooks();

// Calls a hook when it is there.
template <class F, class... A> void callHook(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}

} // namespace wl
