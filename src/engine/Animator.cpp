/*
 * Plays named clips on a node, each track easing one property between two values over part of the
 * clip. States wait in states_; play() picks one, records the rest pose if needed and shows the
 * first frame, then update() moves time_ on and apply() writes the owner's pose. A finished clip
 * that doesn't loop leaves its last pose in place, and current_ keeps its name until stop() or
 * another play().
 */
#include "engine/Animator.hpp"

#include <algorithm>

#include "engine/Node.hpp"

namespace wl {

static Ease easeFromName(const std::string& n) {
    if (n == "linear") return Ease::Linear;
    if (n == "inQuad") return Ease::InQuad;
    if (n == "inOutQuad") return Ease::InOutQuad;
    if (n == "outBack") return Ease::OutBack;
    if (n == "outBounce") return Ease::OutBounce;
    return Ease::OutQuad;
}

// Entries that are not objects are skipped, and fields left out take the defaults given here. A
// state of the same name is replaced; the others stay.
void Animator::loadStates(const nlohmann::json& j) {
    if (!j.is_object()) return;
    for (auto& [name, def] : j.items()) {
        if (!def.is_object()) continue;
        State s;
        s.length = def.value("length", 0.0f);
        s.loop = def.value("loop", false);
        if (def.contains("tracks") && def["tracks"].is_array())
            for (auto& tj : def["tracks"]) {
                if (!tj.is_object()) continue;
                Track t;
                t.property = tj.value("property", std::string());
                t.from = tj.value("from", 0.0f);
                t.to = tj.value("to", 0.0f);
                t.start = tj.value("start", 0.0f);
                t.end = tj.value("end", -1.0f);
                t.ease = easeFromName(tj.value("ease", std::string("outQuad")));
                s.tracks.push_back(t);
            }
        states_[name] = std::move(s);
    }
}

bool Animator::play(const std::string& name) {
    auto it = states_.find(name);
    if (it == states_.end()) return false;
    // Tracks are relative to the node's rest pose, taken when it first plays: a clip that ends
    // away from it (a panel that shrinks as it hides) must not shift where the next one starts.
    if (!restTaken_) {
        restTaken_ = true;
        restPos_ = owner_->position();
        restScale_ = owner_->scale();
        restAlpha_ = owner_->alpha();
        restRotation_ = owner_->rotation();
    }
    current_ = name;
    time_ = 0;
    length_ = it->second.length;
    loop_ = it->second.loop;
    // Poses the node at once, so it does not keep its old look until the next update.
    apply(0);
    return true;
}

void Animator::stop() { current_.clear(); }

float Animator::clipLength(const std::string& name) const {
    auto it = states_.find(name);
    return it == states_.end() ? 0.0f : it->second.length;
}

void Animator::update(float dt) {
    if (current_.empty()) return;
    // The update that reached the end has already applied the final pose, so later ones leave the
    // node alone.
    if (!loop_ && time_ >= length_) return;
    time_ += dt;
    // The length test matters: with a length of 0 the subtraction would never finish. The
    // overshoot is carried over, so at length 1 a time of 2.25 becomes 0.25.
    if (loop_ && length_ > 0) {
        while (time_ > length_) time_ -= length_;
    }
    apply(std::min(time_, length_));
}

void Animator::apply(float t) {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    for (auto& tr : it->second.tracks) {
        float end = tr.end < 0 ? it->second.length : tr.end;
        float span = end - tr.start;
        // With start 0.25, end 0.75 and t 0.5, p is 0.5. A track without duration jumps from one
        // end to the other at its start. The clamp below holds "from" before the track begins and
        // "to" after it ends.
        float p = span <= 0 ? (t >= tr.start ? 1.0f : 0.0f) : (t - tr.start) / span;
        float v = tr.from + (tr.to - tr.from) * applyEase(tr.ease, std::clamp(p, 0.0f, 1.0f));
        // Scale multiplies the rest scale, alpha is set as it is, and x, y and rotation are added
        // to the rest pose. The x and y branches each keep the other coordinate's current value,
        // so both tracks can run in one clip.
        if (tr.property == "scale") owner_->setScale({restScale_.x * v, restScale_.y * v});
        else if (tr.property == "alpha") owner_->setAlpha(v);
        else if (tr.property == "x") owner_->setPosition({restPos_.x + v, owner_->position().y});
        else if (tr.property == "y") owner_->setPosition({owner_->position().x, restPos_.y + v});
        else if (tr.property == "rotation") owner_->setRotation(restRotation_ + v);
    }
}

} // namespace wl
