/*
 * Gives a component its named timers, its operations callable by name and the check of its layout
 * params. Timers sit in timers_ while tickTimers() counts them down; cancelling only marks them,
 * and the end of a tick sweeps out the marked ones. Operations are stored in one form that takes
 * an optional argument, whichever way they were defined. The param check gathers its complaints
 * into a list, so one pass can report several.
 */
#include "engine/Behaviour.hpp"

#include <algorithm>
#include <limits>

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace wl {

Behaviour::~Behaviour() { cancelAllInvokes(); }

Scene* Behaviour::scene() const { return Engine::instance().screen(); }

// Gives null while the behaviour has no node. The root's own name is compared first, then the
// search goes on from the root.
Node* Behaviour::findNode(const std::string& nameOrPath) const {
    if (!node_) return nullptr;
    Node* root = node_->root();
    if (root->name() == nameOrPath) return root;
    return root->find(nameOrPath);
}

// An interval of 0 marks the timer as one-shot, and a negative delay counts as 0. The function is
// not run here but in a later tick. A second call with the same name adds another timer; it does
// not replace the first.
void Behaviour::invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    timers_.push_back(std::make_shared<Timer>(Timer{name, std::max(0.0f, delaySeconds), 0, std::move(fn)}));
}

void Behaviour::invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds, std::function<void()> fn) {
    // The interval is kept above 0 because tickTimers() would take 0 as a one-shot timer.
    timers_.push_back(std::make_shared<Timer>(
        Timer{name, std::max(0.0f, delaySeconds), std::max(intervalSeconds, 1e-4f), std::move(fn)}));
}

// Marks instead of erasing: the Timer objects are shared with the snapshot of a running tick, so a
// callback can still stop one that is due later in that tick.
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
        // A repeating timer catches up on a long frame. With 0.05 remaining, an interval of 0.1
        // and a dt of 0.3, remaining goes to -0.25, -0.15, -0.05 and 0.05, which makes three
        // calls.
        while (!t->cancelled && t->remaining <= 0) {
            if (t->interval <= 0) {
                // Marked before the call, so isInvoking() no longer counts this timer inside fn,
                // and fn may schedule the same name again.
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
        // A callback may have destroyed the node; the timers left in the snapshot are then not
        // run.
        if (node_ && node_->isDestroyed()) return;
    }
    // Sweeps the live list, not the snapshot, so timers added by callbacks stay and first count
    // down in the next tick.
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->cancelled; }), timers_.end());
}

void Behaviour::defineOperation(const std::string& name, Operation op) { operations_[name] = std::move(op); }

// Wraps a function without parameters so that both kinds share one map; an argument passed by the
// caller is dropped. Defining a name again replaces the earlier operation.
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

// Number accepts 3 and 3.5, while Integer refuses even 3.0, since JSON parsing stores that as a
// floating value. An empty array fits both list kinds.
bool Behaviour::fitsKind(const nlohmann::json& v, ParamKind kind) {
    switch (kind) {
    case ParamKind::Number: return v.is_number();
    case ParamKind::Integer: return v.is_number_integer();
    case ParamKind::Bool: return v.is_boolean();
    case ParamKind::Text:
    case ParamKind::NodeName:
    case ParamKind::Picture: return v.is_string();
    case ParamKind::Numbers:
        return v.is_array() && std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_number(); });
    case ParamKind::Texts:
        return v.is_array() && std::all_of(v.begin(), v.end(), [](const nlohmann::json& e) { return e.is_string(); });
    }
    return false;
}

static const char* kindName(Behaviour::ParamKind kind) {
    switch (kind) {
    case Behaviour::ParamKind::Number: return "a number";
    case Behaviour::ParamKind::Integer: return "a whole number";
    case Behaviour::ParamKind::Bool: return "true or false";
    case Behaviour::ParamKind::Text: return "a text";
    case Behaviour::ParamKind::NodeName: return "the name of a screen object";
    case Behaviour::ParamKind::Picture: return "the name of a picture";
    case Behaviour::ParamKind::Numbers: return "a list of numbers";
    case Behaviour::ParamKind::Texts: return "a list of texts";
    }
    return "?";
}

// Checks in both directions: first each given key against the declared specs, then each required
// spec against the given keys, which is how absent params are found. Anything but an object ends
// the check early, as it has no keys to compare.
std::vector<std::string> Behaviour::checkParams(const nlohmann::json& p) const {
    std::vector<std::string> errors;
    if (!p.is_object()) {
        errors.push_back(className() + ": \"params\" must be an object");
        return errors;
    }
    for (auto& [key, value] : p.items()) {
        auto spec = paramSpecs_.find(key);
        if (spec == paramSpecs_.end()) errors.push_back(className() + " takes no param \"" + key + "\"");
        else if (!fitsKind(value, spec->second.kind))
            errors.push_back(className() + " param \"" + key + "\" must be " + kindName(spec->second.kind));
    }
    for (auto& [key, spec] : paramSpecs_)
        if (spec.required && !p.contains(key))
            errors.push_back(className() + " needs the param \"" + key + "\" (" + kindName(spec.kind) + ")");
    return errors;
}

void Behaviour::reportParamProblem(const std::string& key, bool missing) const {
    logError(className() + (missing ? " has no param \"" : " has a param of the wrong type: \"") + key +
             "\" (its layout should have been rejected)");
}

} // namespace wl
