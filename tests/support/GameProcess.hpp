#pragma once
// Runs the built game as a separate process, as a player's shell would: arguments, a script on
// standard input, and what it printed and how it ended. A run that takes longer than its
// time-out is killed and says so (a hang is a failure, never a stuck test).
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace wl::test {

struct GameRun {
    int exitCode = -1;       // -1 when it did not exit by itself
    int signal = 0;          // the signal that ended it, if any
    bool timedOut = false;
    std::string out, err;
};

struct GameLaunch {
    std::vector<std::string> args;
    std::string input;                   // standard input (then closed)
    double timeoutSeconds = 60;
    long fileSizeLimit = -1;             // RLIMIT_FSIZE in bytes for the game (a "full disk"), -1: none
};

GameRun runGame(const GameLaunch& launch);

// A game that keeps running until its standard input is closed (it reads `--script -`).
class RunningGame {
public:
    // fileSizeLimit as in GameLaunch; any value (even RLIM_INFINITY) also lets a write past a
    // limit set later (prlimit on pid()) fail instead of ending the game.
    explicit RunningGame(const std::vector<std::string>& args, long fileSizeLimit = -1);
    pid_t pid() const { return pid_; }
    ~RunningGame();                      // closes its input and waits for it
    void send(const std::string& lines);
    // Reads standard output until a line containing `part` arrives (or the time-out passes).
    bool waitForOutput(const std::string& part, double timeoutSeconds = 60);
    // The next n lines of standard output (fewer when the time-out passed first).
    std::vector<std::string> lines(size_t n, double timeoutSeconds = 60);
    GameRun finish(double timeoutSeconds = 60);
    void killNow();                      // SIGKILL, as a crash or a power cut would end it

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    bool readSome(std::chrono::steady_clock::time_point deadline);
    std::string outSoFar_;
    size_t taken_ = 0;  // where lines() goes on
};

std::string gameBinary();

} // namespace wl::test
