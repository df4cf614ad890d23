#include "engine/Behaviour.hpp"

#include <algorithm>
#include <limits>

#include <algorithm>

#include "engine/Engine.hpp"

namespace wl {

Behaviour::~Behaviour() { cancelAllInvokes(); }

Scene* Behaviour::scene() const { return Engine::instance().screen(); }

Node* Behaviour::findNode(const std::string& nameOrPath) const {
    if (!node_) return nullptr;
    Node* root = node_->root();
    if (root->name() == nameOrPath) return root;
    return root->find(nameOrPath);
}

void Behaviour::invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    timers_.push_back(std::make_shared<Timer>(Timer{name, std::max(0.0f, delaySeconds), 0, std::move(fn)}));
}

void Behaviour::invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds, std::function<void()> fn) {
    timers_.push_back(std::make_shared<Timer>(
        Timer{name, std::max(0.0f, delaySeconds), std::max(intervalSeconds, 1e-4f), std::move(fn)}));
}

void Behaviour::cancelInvoke(const std::string& name) {
    for (auto& t : timers_)
        if (t->name == name) t->cancelled = true;
}

void Behaviour::cancelAllInvokes() {
    for (auto& t : timers_) t->cancelled = true;
}

bool Behaviour::isInvoking(const std::string& name) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](auto& t) { return t->name == name && !t->cancelled; });
}

float Behaviour::secondsUntilNextTimer() const {
    float next = std::numeric_limits<float>::infinity();
    for (auto& t : timers_)
        if (!t->cancelled) next = std::min(next, std::max(0.0f, t->remaining));
    return next;
}

void Behaviour::tickTimers(float dt) {
    if (timers_.empty()) return;
    // Work on a snapshot: callbacks may schedule or cancel timers.
    auto snapshot = timers_;
    for (auto& t : snapshot) {
        if (t->cancelled) continue;
        t->remaining -= dt;
        int guard = 0;
        while (!t->cancelled && t->remaining <= 0) {
            if (t->interval <= 0) {
                t->cancelled = true;
                auto fn = t->fn;
                fn();
                break;
            }
            t->remaining += t->interval;
            auto fn = t->fn;
            fn();
            if (++guard > 1000) break;   // a tiny interval cannot stall a frame
        }
        if (node_ && node_->isDestroyed()) return;
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->cancelled; }), timers_.end());
}

void Behaviour::defineOperation(const std::string& name, Operation op) { operations_[name] = std::move(op); }

void Behaviour::defineOperation(const std::string& name, std::function<void()> op) {
    operations_[name] = [op = std::move(op)](const std::any*) { op(); };
}

bool Behaviour::callOperation(const std::string& name, const std::any* arg) {
    auto it = operations_.find(name);
    if (it == operations_.end()) return false;
    auto op = it->second;   // the operation may redefine itself
    op(arg);
    return true;
}

} // namespace wl
