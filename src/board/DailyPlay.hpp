#pragma once
// The daily puzzle as the board sees it. While the daily category is current the board plays the
// day's puzzle: the settings button leaves the puzzle, a solved puzzle hands the player back to
// their own category instead of setting up the next level, and no between-level panel follows.
// (An attempt saved on another day is dropped as any level's cache saved for another word is.)
// The board asks here instead of testing the category itself; the daily puzzle of the screen
// (its icon and countdown, features/DailyPuzzle) is reached through here too.

namespace wl {

class DailyPlay {
public:
    // The daily category is current.
    bool isActive() const;
    // No main-level-up screen, menu or treasure box follows a daily puzzle.
    bool skipsAfterLevelDecision() const { return isActive(); }

    // ---- the board's calls into the daily puzzle
    // The puzzle is solved: its countdown label hides.
    void levelSolved();
    // The coin clip of a solved puzzle has played: the puzzle ends and sets up the player's own
    // level. False when no daily puzzle is in play, and the board sets up its next level itself.
    bool endSolvedLevel();
    // The settings button is the puzzle's close button while it is in play. False when it is not.
    bool settingsButtonClicked();
    // The puzzle's icon shows and hides with the other buttons of the screen.
    void togglePuzzleIcon(bool show);
};

} // namespace wl
