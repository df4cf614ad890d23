#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tween.hpp"

namespace wl {

class Node;

// Named animation states with clip lengths. A state has simple tracks over its length:
// "scale", "alpha", "x", "y" (offsets from the rest position), "rotation"; each from -> to with an ease.
class Animator {
public:
    struct Track {
        std::string property;
        float from = 0, to = 0;
        float start = 0, end = -1;   // seconds inside the clip; end < 0 means the clip's length
        Ease ease = Ease::OutQuad;
    };
    struct State {
        float length = 0;
        bool loop = false;
        std::vector<Track> tracks;
    };

    explicit Animator(Node* owner) : owner_(owner) {}
    void addState(const std::string& name, State s) { states_[name] = std::move(s); }
    // Layout form: {"ShowAni": {"length": 0.3, "loop": false, "tracks": [{"property": "scale", "from": 0.6, "to": 1, "ease": "outBack"}]}}
    void loadStates(const nlohmann::json& j);
    bool hasState(const std::string& name) const { return states_.count(name) > 0; }
    // Plays a state from its start; unknown names do nothing (and report false).
    bool play(const std::string& name);
    void stop();
    // Takes the node's current pose as the one the tracks are relative to.
    void retakeRestPose() { restTaken_ = false; }
    float clipLength(const std::string& name) const;   // 0 when there is no such state
    const std::string& current() const { return current_; }
    bool isPlaying() const { return !current_.empty() && (loop_ || time_ < length_); }
    void update(float dt);
    // Clips on real time play at the wall clock's pace, also while the game's speed is 0.
    bool realTime() const { return realTime_; }
    void setRealTime(bool r) { realTime_ = r; }

private:
    void apply(float t);
    Node* owner_;
    std::map<std::string, State> states_;
    std::string current_;
    float time_ = 0, length_ = 0;
    bool loop_ = false, restTaken_ = false, realTime_ = false;
    Vec2 restPos_{}, restScale_{1, 1};
    float restAlpha_ = 1, restRotation_ = 0;
};

} // namespace wl
