#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace wl {

// Work that other threads hand to the main thread; the frame loop runs it at the start of a frame.
class MainThreadQueue {
public:
    void post(std::function<void()> work);
    // Runs everything posted before this call, in order; work posted while running waits for the
    // next frame. Returns how many ran.
    int runPending();
    bool empty() const;
    void clear();   // drops what was posted (tests)
    // Called (on the posting thread) after each post, to wake a loop that waits for events.
    void setWakeUp(std::function<void()> fn);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::function<void()> wakeUp_;
};

} // namespace wl
