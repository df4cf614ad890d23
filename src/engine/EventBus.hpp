#pragma once
// Typed notifications: any number of listeners per event type.
//
//   struct CoinsPaid { int coins; };
//   EventBus::Listening l = bus.listen<CoinsPaid>([](const CoinsPaid& e) { ... });
//   bus.send(CoinsPaid{10});
//
// Delivery is synchronous, on the sender's thread, in the order sent: send() returns after every
// listener has had the event. An event sent from inside a listener waits until the event being
// delivered has reached all of its listeners, and is then delivered before the outer send()
// returns, so every listener sees every event in the order the events were sent.
// Listening ends when its handle is dropped (a behaviour keeps the handle as a member, so no
// listener runs on a destroyed object). Only the main thread sends: other threads post to the
// main-thread queue first.
#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace wl {

class EventBus {
    struct Listener {
        std::type_index type;
        std::function<void(const void*)> fn;
        bool active = true;
    };
    struct State {
        std::vector<std::shared_ptr<Listener>> listeners;
        std::deque<std::function<void()>> pending;
        bool delivering = false;
    };

public:
    // Keeps one listener listening; movable, not copyable.
    class Listening {
    public:
        Listening() = default;
        Listening(Listening&& o) noexcept : state_(std::move(o.state_)), listener_(std::move(o.listener_)) {}
        Listening& operator=(Listening&& o) noexcept {
            if (this != &o) {
                stop();
                state_ = std::move(o.state_);
                listener_ = std::move(o.listener_);
            }
            return *this;
        }
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
        ~Listening() { stop(); }
        void stop();
        bool listening() const { return listener_ && listener_->active; }

    private:
        friend class EventBus;
        Listening(std::weak_ptr<State> s, std::shared_ptr<Listener> l) : state_(std::move(s)), listener_(std::move(l)) {}
        std::weak_ptr<State> state_;
        std::shared_ptr<Listener> listener_;
    };

    EventBus() : state_(std::make_shared<State>()) {}

    template <class E> [[nodiscard]] Listening listen(std::function<void(const E&)> fn) {
        auto l = std::make_shared<Listener>(Listener{typeid(E), [fn = std::move(fn)](const void* e) { fn(*static_cast<const E*>(e)); }});
        state_->listeners.push_back(l);
        return Listening(state_, l);
    }

    template <class E> void send(E event) {
        state_->pending.push_back([this, e = std::move(event)] { deliver(typeid(E), &e); });
        drain();
    }

    // How many listeners an event type has (tests and the automation ask).
    template <class E> int listenerCount() const { return count(typeid(E)); }

    // Drops every listener and every event not yet delivered (tests).
    void clear();

private:
    void deliver(std::type_index type, const void* event);
    void drain();
    int count(std::type_index type) const;
    std::shared_ptr<State> state_;
};

} // namespace wl
