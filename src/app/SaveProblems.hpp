#pragma once
// Tells the player when their progress cannot be saved, in an in-game dialog that says what is
// wrong and where, with the choice to quit or to play on:
//   - at start, when the store file cannot be used at all (read-only, a full disk, a folder in
//     its place, a folder that cannot be created): the game then plays on a store in memory and
//     leaves the file exactly as it is;
//   - later, when a write fails (a full disk): the store keeps what was written in memory and
//     saves it once writing works again. One dialog per failure, however many writes fail.
#include <functional>
#include <string>

namespace wl {

class Dialogs;

class SaveProblems {
public:
    SaveProblems(Dialogs& dialogs, std::function<void()> quit) : dialogs_(dialogs), quit_(std::move(quit)) {}

    void unusableAtStart(const std::string& file, const std::string& problem);
    // Once per frame with the store's last write error ("" once a commit went well).
    void watchWrites(const std::string& lastError);

    static constexpr const char* kQuit = "Quit";
    static constexpr const char* kPlayWithoutSaving = "Play unsaved";
    static constexpr const char* kKeepPlaying = "Keep playing";

private:
    Dialogs& dialogs_;
    std::function<void()> quit_;
    bool failing_ = false;  // a write failure is going on (and was shown)
};

} // namespace wl
