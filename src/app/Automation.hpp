#pragma once
// The automation interface: one command per line, one JSON line of answer per command.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace wl {

class Node;

struct AutomationHooks {
    std::function<nlohmann::json()> state;                 // the player's progress and the board
    std::function<nlohmann::json()> events;                // analytics events since the last call
    std::function<std::optional<std::string>(const std::string&)> decodeText;  // stored text -> UTF-8
    // "clock ISO8601" and "clock +N{d,h,m,s}"; false when the time is not one, or would leave
    // the years a clock can show (DateTime's range).
    std::function<bool(const std::string& iso)> setClock;
    std::function<bool(double seconds)> moveClock;
    std::function<void(float dt)> gameFrame;               // one frame of dt game seconds (wait)
    std::function<void(double seconds)> realTime;          // frames in real time (sleep)
    std::function<bool(const std::string& png)> screenshot;
    std::function<nlohmann::json()> sounds;                // sounds played so far (headless)
    std::function<nlohmann::json()> opened;                // links and files handed to the system since the last call
    std::function<nlohmann::json()> stats;                 // frames drawn, CPU time, memory
    // "ads KIND FILL": what the ad network's next loads of that kind get; false when either
    // word is not one it knows.
    std::function<bool(const std::string& kind, const std::string& fill)> adFill;
    std::function<nlohmann::json()> notifications;         // the scheduled local notifications
};

class Automation {
public:
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    explicit Automation(AutomationHooks hooks) : hooks_(std::move(hooks)) {}
    // Runs every line; returns 0 when no command failed, 1 otherwise, and 2 (after an error
    // line) when the script itself cannot be read: a read error, or a line longer than
    // kMaxLineBytes (a stream of zeros is no script).
    int run(std::istream& in, std::ostream& out);
    // One command; sets failed when it could not be carried out, quit on "quit".
    nlohmann::json execute(const std::string& line, bool& failed, bool& quit);

    static nlohmann::json dumpNode(Node* n, bool parentVisible);
    static nlohmann::json dump();
    nlohmann::json prefs() const;

private:
    AutomationHooks hooks_;
};

} // namespace wl
