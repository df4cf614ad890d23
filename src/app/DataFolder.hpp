#pragma once
// The player's data folder, used by one copy of the game at a time. Two copies on one folder
// would each overwrite what the other saved, so the game holds a lock on the folder while it
// runs; the system lets go of it however the process ends (even when killed).
#include <string>

namespace wl {

class DataFolder {
public:
    explicit DataFolder(std::string path);
    ~DataFolder();  // lets go of the folder
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    enum class Claim {
        Ours,       // created when missing, and locked for this process
        InUse,      // another copy of the game holds it: touch nothing
        Unusable,   // cannot be created or opened; problem() says why (the store will say so too)
    };
    // Creates the folder when missing and locks it. Call once.
    Claim claim();

    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }  // "its folder cannot be created (...)"

    // What a second copy of the game tells the player.
    std::string inUseMessage() const;

private:
    std::string path_;
    std::string problem_;
    int fd_ = -1;
};

} // namespace wl
