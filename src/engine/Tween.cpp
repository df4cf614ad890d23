/*
 * Moves node properties towards target values over time and calls back at the end. The functions
 * in namespace tween hand a request to the engine's runner, which keeps it in added_ until the
 * next update() takes it into tweens_. Each step turns elapsed time into progress, eases it and
 * writes the blend to the node. Two lists are kept so that callbacks may add tweens while update()
 * is walking the running ones.
 */
#include "engine/Tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"

namespace wl {

float applyEase(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        // Overshoots the target before settling, so the result passes 1 on the way and callers
        // must accept values beyond the end value.
        return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    }
    case Ease::OutBounce: {
        const float n1 = 7.5625f, d1 = 2.75f;
        // Four parabolas joined end to end; each later one is shifted to its own lowest point and
        // raised so that the pieces meet at 1. At t = 1 the last gives 0.015625 + 0.984375 = 1.
        if (t < 1 / d1) return n1 * t * t;
        if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
        if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
        t -= 2.625f / d1;
        return n1 * t * t + 0.984375f;
    }
    }
    return t;
}

Tween& TweenRunner::add(Tween::Kind kind, Node* node, Vec2 to, float seconds) {
    auto t = std::make_unique<Tween>();
    t->kind_ = kind;
    t->node_ = NodeRef(node);
    t->to_ = to;
    t->duration_ = std::max(0.0f, seconds);
    added_.push_back(std::move(t));
    // The runner owns the tween. The reference survives growth of the lists, as they hold
    // pointers, but ends when update() removes the tween or clear() is called.
    return *added_.back();
}

// The case numbers are Tween::Kind cast to int, so they must stay in step with that enum and with
// writeValue. Rotation and alpha travel in x, with y left at 0.
static Vec2 readValue(Node* n, int kind) {
    switch (kind) {
    case 0: return n->position();
    case 1: return n->scale();
    case 2: return {n->rotation(), 0};
    default: return {n->alpha(), 0};
    }
}

static void writeValue(Node* n, int kind, Vec2 v) {
    switch (kind) {
    case 0: n->setPosition(v); break;
    case 1: n->setScale(v); break;
    case 2: n->setRotation(v.x); break;
    default: n->setAlpha(v.x); break;
    }
}

void TweenRunner::update(float gameDt, float realDt) {
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
    // Index loop: completion callbacks may add tweens (they go to added_).
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.finished()) continue;
        Node* n = t.node_.get();
        // The node is gone, so the tween is dropped without calling its completion callback.
        if (!n) { t.cancelled_ = true; continue; }
        float dt = t.realTime_ ? realDt : gameDt;
        float step = dt;
        if (t.delay_ > 0) {
            t.delay_ -= dt;
            if (t.delay_ > 0) continue;
            // Time left over once the delay runs out counts towards the movement: a delay of 0.010
            // and a frame of 0.016 leave a step of 0.006.
            step = -t.delay_;
        }
        int kind = int(t.kind_);
        // The start value is read at the first step after the delay, not when the tween was made,
        // so it picks up whatever moved the node meanwhile.
        if (!t.startedValues_) { t.from_ = readValue(n, kind); t.startedValues_ = true; }
        t.elapsed_ += step;
        // A zero duration goes straight to the end and avoids dividing by zero.
        float p = t.duration_ <= 0 ? 1.0f : std::min(1.0f, t.elapsed_ / t.duration_);
        float e = applyEase(t.ease_, p);
        writeValue(n, kind, t.from_ + (t.to_ - t.from_) * e);
        if (p >= 1.0f) {
            // Writes the target itself, as the blend above may miss it by a rounding error.
            writeValue(n, kind, t.to_);
            t.finished_ = true;
            if (t.onComplete_) {
                // Held in a local, with t unused after the call, because the callback may call
                // clear(), which destroys this tween.
                auto fn = std::move(t.onComplete_);
                fn();
            }
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](auto& t) { return t->finished(); }), tweens_.end());
}

void TweenRunner::cancelAll(Node* node) {
    // Only marks the tweens, since erasing here would shift the list under update() when a
    // callback cancels. Tweens whose node is gone are marked along with it.
    for (auto& t : tweens_) if (t->node_.get() == node || !t->node_.get()) t->cancelled_ = true;
    for (auto& t : added_) if (t->node_.get() == node || !t->node_.get()) t->cancelled_ = true;
}

bool TweenRunner::isTweening(Node* node) const {
    for (auto& t : tweens_) if (!t->finished() && t->node_.get() == node) return true;
    for (auto& t : added_) if (!t->finished() && t->node_.get() == node) return true;
    return false;
}

// Drops the tweens without running their completion callbacks.
void TweenRunner::clear() {
    tweens_.clear();
    added_.clear();
}

namespace tween {
Tween& move(Node* node, Vec2 to, float seconds) { return engine().tweens().add(Tween::Kind::Move, node, to, seconds); }
Tween& moveWorld(Node* node, Vec2 worldTo, float seconds) {
    // Converted once, at the call: if the parent moves later, the target moves with it and no
    // longer matches worldTo. Without a parent, world and local are taken as the same.
    Vec2 local = node && node->parent() ? node->parent()->worldTransform().inverse().apply(worldTo) : worldTo;
    return move(node, local, seconds);
}
Tween& scale(Node* node, Vec2 to, float seconds) { return engine().tweens().add(Tween::Kind::Scale, node, to, seconds); }
Tween& scale(Node* node, float to, float seconds) { return scale(node, Vec2{to, to}, seconds); }
Tween& rotate(Node* node, float toDegrees, float seconds) {
    return engine().tweens().add(Tween::Kind::Rotate, node, {toDegrees, 0}, seconds);
}
Tween& fade(Node* node, float toAlpha, float seconds) {
    return engine().tweens().add(Tween::Kind::Alpha, node, {toAlpha, 0}, seconds);
}
void cancelAll(Node* node) { engine().tweens().cancelAll(node); }
bool isTweening(Node* node) { return engine().tweens().isTweening(node); }
} // namespace tween

} // namespace wl
