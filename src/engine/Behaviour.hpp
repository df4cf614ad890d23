#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Node.hpp"

namespace wl {

class Scene;

// A component attached to a node: the game's screen classes derive from it.
// Each behaviour owns its named timers; they are dropped with it.
class Behaviour {
public:
    virtual ~Behaviour();
    // The class name used in layouts and in button bindings ("GameScene").
    virtual std::string className() const = 0;

    // Called once before the first update after the node entered a live screen.
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    Node* node() const { return node_; }
    Scene* scene() const;
    // Finds a screen object by name (or path) in the whole screen this behaviour lives in.
    Node* findNode(const std::string& nameOrPath) const;
    // Tuning values and references that the layout gave this behaviour ("params").
    const nlohmann::json& params() const { return params_; }
    void setParams(nlohmann::json p) { params_ = std::move(p); }
    template <class T> T param(const std::string& key, T fallback) const {
        auto it = params_.find(key);
        if (it == params_.end()) return fallback;
        try { return it->template get<T>(); } catch (...) { return fallback; }
    }

    // ---- named timers (game time, scaled by the speed factor)
    void invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds, std::function<void()> fn);
    void cancelInvoke(const std::string& name);     // every pending call of that name
    void cancelAllInvokes();
    bool isInvoking(const std::string& name) const;
    // Game seconds until the next pending call is due (infinity when none).
    float secondsUntilNextTimer() const;

    // ---- operations by name: buttons ("Class.op") and broadcasts reach these.
    using Operation = std::function<void(const std::any* arg)>;
    void defineOperation(const std::string& name, Operation op);
    void defineOperation(const std::string& name, std::function<void()> op);
    bool hasOperation(const std::string& name) const { return operations_.count(name) > 0; }
    // Runs the operation; false when this behaviour has none of that name.
    bool callOperation(const std::string& name, const std::any* arg = nullptr);

    bool started() const { return started_; }
    bool enabled = true;

private:
    friend class Node;
    friend class Scene;
    void tickTimers(float dt);
    struct Timer {
        std::string name;
        float remaining;
        float interval;     // <= 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    Node* node_ = nullptr;
    nlohmann::json params_ = nlohmann::json::object();
    std::vector<std::shared_ptr<Timer>> timers_;
    std::map<std::string, Operation> operations_;
    bool started_ = false;
};

} // namespace wl
