#pragma once
#include <cstdint>
#include <memory>

#include "app/Options.hpp"

namespace wl {

// The game's life in three calls, so that whoever owns the loop drives it: the desktop loop in
// runApp, the headless runner and the automation's `wait` / `sleep`, or a browser's animation
// callback. Nothing in frame() blocks, sleeps or waits on another thread.
class App {
public:
    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Start-up, one step after another (the player's folder, the store, imported values, the
    // clock, the services, the front end, the first screen). False when the game cannot run;
    // exitCode() then says why.
    bool start();
    // One frame of dt seconds: the headless device clock, input, the game, and drawing (a window
    // draws when something changed; headless draws only for screenshots).
    void frame(double dt);
    // The desktop loop's wait between frames: returns on input, on a job posted from another
    // thread, or when the next frame is due. A browser returns to its event loop instead.
    void waitForWork();
    // For a loop called back every display frame (the browser's animation callback), which must
    // never wait: whether a frame is due, sinceLast seconds after the last one ran. False while
    // the game sits idle (no input, no posted job, nothing moving, no timer due), so that an idle
    // callback costs next to nothing; the frame that follows carries the idle time.
    bool frameDue(double sinceLast);
    // False once the player or the game asked to quit (or the process was told to stop).
    bool running() const;
    // Runs the automation script of the options against the started game; its exit code.
    int runScript();
    // Ends the game: everything written is committed. Returns the exit code.
    int stop();
    int exitCode() const;
    // The board has been drawn: the player can play.
    bool playable() const;
    uint64_t framesShown() const;   // frames drawn so far

    struct State;

private:
    std::unique_ptr<State> s_;
};

// Starts the game, runs its frames (or its automation script) until the player quits, stops it.
// Returns the process exit code.
int runApp(const Options& options);

} // namespace wl
