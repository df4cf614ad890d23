/*
 * Counts time down by each frame's dt and writes it to a label. start() leaves the timer stopped
 * and loaded with maxSeconds, startTimer() lets it run, and reaching zero stops it and calls the
 * onTimesUp listeners. The stop flag decides whether time passes, while timerStart records that a
 * count was begun, which pausing depends on.
 */
#include "features/TImer.hpp"

#include <cmath>

#include "core/GameEvents.hpp"
#include "engine/Engine.hpp"

namespace wl {

TImer::TImer() {
    declareParam("lblTimer", ParamKind::NodeName, false);
    declareParam("maxSeconds", ParamKind::Integer, false);
    declareParam("time", ParamKind::Number, false);
    defineOperation("startTimer", [this] { startTimer(); });
    defineOperation("resetNStopTimer", [this] { resetNStopTimer(); });
    defineOperation("stopTimerOnly", [this] { stopTimerOnly(); });
    defineOperation("PauseOrResumeGame", [this] { PauseOrResumeGame(); });
}

std::string TImer::rounded(float seconds) {
    return std::to_string(static_cast<long long>(std::nearbyint(double(seconds))));
}

void TImer::show() {
    if (lblTimer) lblTimer->setText(rounded(time));
}

void TImer::start() {
    std::string label = param<std::string>("lblTimer", "");
    // Without a label name, the timer writes to its own node.
    lblTimer = NodeRef(label.empty() ? node() : findNode(label));
    maxSeconds = param<int32_t>("maxSeconds", maxSeconds);
    time = param<float>("time", time);
    show();
    timerStart = false;
    stop = true;
    time = float(maxSeconds);
}

void TImer::update(float dt) {
    if (stop || !lblTimer) return;
    if (time <= 0) {
        stop = true;
        // The loop runs over a copy, so a listener may add or remove entries in onTimesUp without
        // upsetting it.
        for (auto& f : std::vector<std::function<void()>>(onTimesUp))
            if (f) f();
        return;
    }
    time -= dt;
    show();
}

void TImer::startTimer() {
    stop = false;
    timerStart = true;
}

void TImer::resetNStopTimer() {
    timerStart = false;
    stop = true;
    time = float(maxSeconds);
}

void TImer::stopTimerOnly() {
    timerStart = false;
    stop = true;
}

void TImer::PauseOrResumeGame() {
    if (!timerStart) return;
    Engine& e = engine();
    if (!stop) {
        // Keeps the current speed so that resuming restores it: a game at 2 goes to 0 and back to
        // 2, not to 1.
        gameTime = e.timeScale;
        e.timeScale = 0;
        stop = true;
        gameEvents().send(CountdownPaused{});
    } else {
        e.timeScale = gameTime;
        stop = false;
    }
}

} // namespace wl
