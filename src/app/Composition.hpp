#pragma once
// The composition root: the one place where the game's parts are put together.

namespace wl {

class LocalGameServices;

// Before the first screen opens: registers the behaviour classes the layouts name, registers the
// services the board and the panels call through directory(), has the services listen to the
// game events, and sends the back key to the game screen's controller.
void prepareGame();

// The behaviour classes the layouts name ("GameScene", "HintMenu", ...); part of prepareGame.
void registerLayoutBehaviours();

// The desktop's game service opens the game's own windows: its achievements board, the note that
// there is no leaderboard, the rating prompt.
void prepareDesktopServices(LocalGameServices& games);

} // namespace wl
