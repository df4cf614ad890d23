#pragma once
// A countdown a layout may put on a label: it counts maxSeconds down to 0 once started, shows
// the seconds left rounded to the nearest whole number (halves to even), and then tells whoever
// listens to onTimesUp. It can stop, reset, and pause the whole game (the game's speed to 0).
// The game's own rules start none; a layout's buttons do ("TImer.startTimer").
//
// Layout: {"class": "TImer", "params": {"lblTimer": "lblCount", "maxSeconds": 30, "time": 30}}
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.hpp"

namespace wl {

class TImer : public Behaviour {
public:
    TImer();
    std::string className() const override { return "TImer"; }
    void start() override;
    void update(float dt) override;

    void startTimer();
    void resetNStopTimer();
    void stopTimerOnly();
    void PauseOrResumeGame();

    NodeRef lblTimer;
    int32_t maxSeconds = 0;
    float time = 0;
    float gameTime = 1;
    bool stop = true;
    bool timerStart = false;
    std::vector<std::function<void()>> onTimesUp;

    // 2.5 -> "2", 3.5 -> "4".
    static std::string rounded(float seconds);

private:
    void show();
};

} // namespace wl
