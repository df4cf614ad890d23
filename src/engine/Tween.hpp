#pragma once
#include <functional>
#include <memory>

#include "Node.hpp"

namespace wl {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce };
float applyEase(Ease e, float t);

// One running tween; bound to its node: destroying the node drops the tween without its callback.
class Tween {
public:
    enum class Kind { Move, Scale, Rotate, Alpha };
    Tween& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    Tween& ease(Ease e) { ease_ = e; return *this; }
    Tween& delay(float seconds) { delay_ = seconds; return *this; }
    // Runs at the wall clock's pace, also while the game's speed factor is 0 (menus).
    Tween& realTime(bool r = true) { realTime_ = r; return *this; }
    bool isRealTime() const { return realTime_; }
    void cancel() { cancelled_ = true; }
    bool finished() const { return finished_ || cancelled_; }

private:
    friend class TweenRunner;
    Kind kind_ = Kind::Move;
    NodeRef node_;
    Vec2 from_{}, to_{};
    float duration_ = 0, elapsed_ = 0, delay_ = 0;
    bool startedValues_ = false, finished_ = false, cancelled_ = false, realTime_ = false;
    Ease ease_ = Ease::OutQuad;
    std::function<void()> onComplete_;
};

namespace tween {
// Starts at the next engine frame from the node's value at that moment.
Tween& move(Node* node, Vec2 to, float seconds);         // local position
Tween& moveWorld(Node* node, Vec2 worldTo, float seconds);
Tween& scale(Node* node, Vec2 to, float seconds);
Tween& scale(Node* node, float to, float seconds);
Tween& rotate(Node* node, float toDegrees, float seconds);
Tween& fade(Node* node, float toAlpha, float seconds);
void cancelAll(Node* node);                               // no callbacks run
bool isTweening(Node* node);
} // namespace tween

class TweenRunner {
public:
    Tween& add(Tween::Kind kind, Node* node, Vec2 to, float seconds);
    // Game-time tweens advance by dt, real-time ones by realDt.
    void update(float dt, float realDt);
    void update(float dt) { update(dt, dt); }
    void cancelAll(Node* node);
    bool isTweening(Node* node) const;
    void clear();
    size_t count() const { return tweens_.size() + added_.size(); }   // running and starting

private:
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
};

} // namespace wl
