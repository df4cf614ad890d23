#pragma once
// What happened in the game, for whoever listens: analytics, achievements, quests. The board,
// the panels and the services send these; listeners are wired in the composition root
// (app/Composition.cpp) or, for a screen's behaviour, kept as a member of that behaviour.
//
//   gameEvents().send(SubLevelCompleted{"3-2"});
//   listening_ = gameEvents().listen<SubLevelCompleted>([](const SubLevelCompleted& e) { ... });
//
// Delivery is synchronous and in the order sent (see engine/EventBus.hpp): a level's
// MainLevelCompleted reaches every listener before anything a listener sends in answer.
#include <string>

#include "engine/EventBus.hpp"

namespace wl {

// The game's one event bus.
EventBus& gameEvents();

// ---- screens and panels
struct ScreenShown { std::string screen; };         // "GameLayerScreen", the hint menu's "UI_HINT"
struct LevelCompleteShown {};                        // the level-complete panel opened
struct LevelCompleteClaimed {};                      // ... and the player went on from it
struct CoinWalletClaimed {};                         // the treasure box's coins went into the player's
struct PromoAdTapped { std::string code; };          // the promotion banner, with its game's short code
struct LevelUpShareClicked {};                       // the level-up screen's share button

// ---- play
struct FreshUserStarted {};                          // the first game screen of a new install
struct SubLevelCompleted { std::string levelId; };   // the level just solved ("3-2")
struct MainLevelCompleted { int mainLevel; };        // a new main level reached (the level-up screen)
struct AllLevelsCompleted { int category; };         // the category's last level was solved

enum class Hint { ExposeLetter, RemoveLetters, SolveQuestion, FirstPicture, SecondPicture };
struct HintUsed { Hint hint; };                      // the hint did its work on the board
struct HintPaidFor { Hint hint; };                   // ... and the player paid coins for it
struct HintFreeStreak { int solves; };               // 5, 10 or 15 levels in a row without a hint
struct ShareButtonClicked {};                        // the board's share button (a screenshot is shared)
struct ResetLettersUsed {};                          // the board's reset button sent the placed letters home

// ---- the tutorial
enum class TutorialStep { Started, Completed, Skipped, EndedByBackKey };
struct TutorialProgress { TutorialStep step; };

// ---- adverts
enum class AdNews { Requested, Shown, NoneReady, RewardedRequested, RewardedShown, NoRewardedReady, BonusVideoShown };
struct AdHappened { AdNews what; };
struct RewardedVideoPaid {};                         // the standard rewarded video paid its coins

// ---- quests
struct QuestBecameClaimable {};                      // a quest can be claimed now (the quests open after the level)
struct QuestClaimed { int questId; };                // the player claimed it and was paid

// ---- the daily puzzle, the daily reward calendar, the notifications
struct DailyPuzzleStarted {};                         // the daily icon was tapped
struct DailyPuzzleLeft {};                            // ... and the puzzle left with its close button
struct DailyPuzzleEnded {};                           // the day's puzzle was solved and handed back
struct DailyRewardClaimed { int day; };               // the calendar paid day x 5 coins
struct CountdownPaused {};                            // a countdown paused the game
struct OpenedFromNotification { int notifType; };     // a notification opened the game (its NotifType)

// ---- start-up
struct ServerTimeFetched {};                          // the world-time answer gave a date
struct ServerTimeFailed { std::string code; };        // status code, "0" for no answer, or "SER-DT-NULL"
struct StartUpLoaded {};                              // the loading screen loaded the game (the social manager is made)
struct RemoteSettingsLoaded {};                       // the remote settings are in (or their defaults)

} // namespace wl
