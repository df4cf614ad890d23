/*
 * Starts the game with its standard streams on pipes, feeds it input, collects its output and
 * turns its wait status into a GameRun. runGame() does this in one call, while RunningGame keeps
 * the process alive between calls and buffers output, with taken_ marking how much lines() has
 * handed out. Closing the input tells the game to end, and the pipes are drained before waiting
 * for it, because a game blocked on a full pipe cannot exit.
 */
#include "support/GameProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace wl::test {

namespace {

using Clock = std::chrono::steady_clock;

pid_t spawn(const std::vector<std::string>& args, long fileSizeLimit, int& in, int& out, int* err) {
    int pin[2], pout[2], perr[2];
    // O_CLOEXEC drops the child's spare pipe ends at exec, while the dup2() copies on 0, 1 and 2
    // stay open. Otherwise the child would hold the write end of its own input and never see end
    // of file.
    if (::pipe2(pin, O_CLOEXEC) != 0 || ::pipe2(pout, O_CLOEXEC) != 0 || ::pipe2(perr, O_CLOEXEC) != 0) return -1;
    std::vector<std::string> argv = {gameBinary()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // These pointers lead into argv's strings, so argv must not change before the exec.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    // Everything the child needs is made here: between fork and exec it makes system calls only,
    // so a lock another thread of this process held at the fork cannot stop it.
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // The parent's own values for these two are left out so that the dummy drivers apply; 16 is
    // the length of each name with its equals sign.
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pin[0], 0);
        ::dup2(pout[1], 1);
        if (err) ::dup2(perr[1], 2);
        else if (int null = ::open("/dev/null", O_WRONLY); null >= 0) ::dup2(null, 2);  // only answers on 1
        // Zero is a real limit; a negative value means none. Both the ignored signal and the limit
        // survive execve().
        if (fileSizeLimit >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead
            rlimit lim{rlim_t(fileSizeLimit), RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &lim);
        }
        ::execve(cargs[0], cargs.data(), cenv.data());
        ::_exit(127);
    }
    ::close(pin[0]);
    ::close(pout[1]);
    ::close(perr[1]);
    in = pin[1];
    // The parent has closed its copy of pout[1] by now; while that stayed open, reading here would
    // never reach end of file.
    out = pout[0];
    if (err) *err = perr[0];
    else ::close(perr[0]);
    return pid;
}

// Collects what the child prints until both pipes close or the deadline passes; true when closed.
bool drain(int out, int err, std::string& o, std::string& e, Clock::time_point deadline) {
    // Both streams are polled together, so a game filling one pipe is not stuck while the other is
    // read. poll() skips negative descriptors, which is how a closed or absent stream drops out.
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    int open = (out >= 0) + (err >= 0);
    if (out < 0) fds[0].fd = -1;
    if (err < 0) fds[1].fd = -1;
    char buf[65536];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        if (::poll(fds, 2, int(left)) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP can come with data still unread, so a stream counts as closed only when
            // read() returns 0 or fails.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) (i == 0 ? o : e).append(buf, size_t(n));
            else {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

GameRun reap(pid_t pid, bool closedInTime, Clock::time_point deadline) {
    GameRun r;
    int status = 0;
    bool exited = false;
    // Closed pipes do not prove that the process has ended, so it is checked about every 2 ms
    // until the deadline. If the pipes did not close in time, the kill follows at once.
    while (closedInTime && !exited && Clock::now() < deadline) {
        exited = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!exited) ::usleep(2000);
    }
    if (!exited) {
        r.timedOut = true;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
    return r;
}

} // namespace

std::string gameBinary() {
    if (const char* g = std::getenv("WL_GAME")) return g;
    return WL_GAME_BINARY;
}

GameRun runGame(const GameLaunch& launch) {
    int in = -1, out = -1, err = -1;
    const pid_t pid = spawn(launch.args, launch.fileSizeLimit, in, out, &err);
    if (pid < 0) return {};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(launch.timeoutSeconds));
    ::signal(SIGPIPE, SIG_IGN);
    size_t done = 0;
    while (done < launch.input.size()) {  // scripts are small: they fit the pipe
        const ssize_t n = ::write(in, launch.input.data() + done, launch.input.size() - done);
        // With SIGPIPE ignored, writing to a game that has already exited fails here instead of
        // ending the test process.
        if (n <= 0) break;
        done += size_t(n);
    }
    ::close(in);
    std::string o, e;
    const bool closed = drain(out, err, o, e, deadline);
    ::close(out);
    ::close(err);
    GameRun r = reap(pid, closed, deadline);
    r.out = std::move(o);
    r.err = std::move(e);
    return r;
}

RunningGame::RunningGame(const std::vector<std::string>& args, long fileSizeLimit) {
    ::signal(SIGPIPE, SIG_IGN);
    pid_ = spawn(args, fileSizeLimit, in_, out_, nullptr);
}

RunningGame::~RunningGame() {
    if (pid_ > 0) finish();
}

void RunningGame::send(const std::string& lines) {
    if (in_ >= 0) (void)!::write(in_, lines.data(), lines.size());
}

// True means look again, even when poll() timed out with nothing read; false means the deadline
// passed or the output ended.
bool RunningGame::readSome(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, int(left)) <= 0) return true;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    outSoFar_.append(buf, size_t(n));
    return true;
}

bool RunningGame::waitForOutput(const std::string& part, double timeoutSeconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    // Searches from taken_ without moving it, so lines() can still return the matched text.
    while (outSoFar_.find(part, taken_) == std::string::npos)
        if (!readSome(deadline)) return false;
    return true;
}

std::vector<std::string> RunningGame::lines(size_t n, double timeoutSeconds) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    std::vector<std::string> got;
    while (got.size() < n) {
        const size_t end = outSoFar_.find('\n', taken_);
        if (end == std::string::npos) {
            if (!readSome(deadline)) break;
            continue;
        }
        // With "a\nbc" buffered and taken_ at 0, this yields "a" and taken_ becomes 2; "bc" waits
        // for its newline.
        got.push_back(outSoFar_.substr(taken_, end - taken_));
        taken_ = end + 1;
    }
    return got;
}

void RunningGame::killNow() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // From here finish() returns a default GameRun and the destructor does nothing.
    pid_ = -1;
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    in_ = out_ = -1;
}

GameRun RunningGame::finish(double timeoutSeconds) {
    if (pid_ <= 0) return {};
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    std::string o, e;
    const bool closed = drain(out_, -1, o, e, deadline);
    ::close(out_);
    GameRun r = reap(pid_, closed, deadline);
    pid_ = -1;
    r.out = outSoFar_.substr(taken_) + o;  // what lines() has not handed out yet
    return r;
}

} // namespace wl::test
