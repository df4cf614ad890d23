#pragma once
// One game per browser profile. Two tabs of the game would each overwrite what the other saved,
// so the page asks the browser for the game's lock (the Web Locks API, or a BroadcastChannel
// where there is none) before it loads the game, and a second tab says that the game is open
// elsewhere without loading it. The game checks what the page got: a page that did not get the
// lock (or a page of another shell that never asked) is told apart from one that holds it.
#include <string>

namespace wl {

class BrowserProfile {
public:
    enum class Claim { Ours, InUse, Unusable };
    explicit BrowserProfile(std::string dataDir) : dataDir_(std::move(dataDir)) {}
    // Ours when the page holds the lock or could not ask for one (then nothing stops a second
    // tab, as in a browser without either API); InUse when another tab holds it.
    Claim claim();
    const std::string& problem() const { return problem_; }
    std::string inUseMessage() const;

private:
    std::string dataDir_;
    std::string problem_;
};

} // namespace wl
