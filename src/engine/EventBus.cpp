#include "engine/EventBus.hpp"

#include <algorithm>

namespace wl {

void EventBus::Listening::stop() {
    if (!listener_) return;
    listener_->active = false;
    if (auto s = state_.lock()) {
        auto& ls = s->listeners;
        ls.erase(std::remove(ls.begin(), ls.end(), listener_), ls.end());
    }
    listener_.reset();
    state_.reset();
}

void EventBus::deliver(std::type_index type, const void* event) {
    // Listeners added while this event is delivered hear the next one; listeners that stop
    // while it is delivered hear nothing more.
    std::vector<std::shared_ptr<Listener>> now;
    for (auto& l : state_->listeners)
        if (l->type == type) now.push_back(l);
    for (auto& l : now)
        if (l->active) l->fn(event);
}

void EventBus::drain() {
    State& s = *state_;
    if (s.delivering) return;   // the outer send delivers it, in turn
    s.delivering = true;
    struct Done {
        State& s;
        ~Done() { s.delivering = false; }
    } done{s};
    try {
        while (!s.pending.empty()) {
            auto next = std::move(s.pending.front());
            s.pending.pop_front();
            next();
        }
    } catch (...) {
        s.pending.clear();     // a listener failed: later events of that send are not half-delivered
        throw;
    }
}

int EventBus::count(std::type_index type) const {
    return int(std::count_if(state_->listeners.begin(), state_->listeners.end(),
                             [&](const auto& l) { return l->type == type; }));
}

void EventBus::clear() {
    for (auto& l : state_->listeners) l->active = false;
    state_->listeners.clear();
    state_->pending.clear();
}

} // namespace wl
