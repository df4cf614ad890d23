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
    // ---- tuning values and references that the layout gives this behaviour ("params")
    // A class declares in its constructor, beside its operations, every param a layout may give
    // it; the layout loader rejects a param that is not declared, of the wrong kind, or required
    // and missing, and checks that a node name names a node and a picture name a picture.
    enum class ParamKind { Number, Integer, Bool, Text, NodeName, Picture, Numbers, Texts };
    struct ParamSpec {
        ParamKind kind;
        bool required;
    };
    void declareParam(const std::string& key, ParamKind kind, bool required = true) {
        paramSpecs_[key] = {kind, required};
    }
    const std::map<std::string, ParamSpec>& paramSpecs() const { return paramSpecs_; }
    // What is wrong with these params for this class, one line each (empty when they fit).
    std::vector<std::string> checkParams(const nlohmann::json& p) const;
    static bool fitsKind(const nlohmann::json& v, ParamKind kind);   // the JSON shape only
    const nlohmann::json& params() const { return params_; }
    void setParams(nlohmann::json p) { params_ = std::move(p); }
    // A required param: the layout must give it (the loader reports it when it does not). Read
    // without it, the answer is T's zero and an error in the log.
    template <class T> T param(const std::string& key) const {
        auto it = params_.find(key);
        if (it != params_.end()) {
            try { return it->template get<T>(); } catch (const nlohmann::json::exception&) {}
        }
        reportParamProblem(key, it == params_.end());
        return T{};
    }
    // An optional param, the fallback when the layout leaves it out; a value of the wrong type
    // is an error in the log, not a quiet fallback.
    template <class T> T param(const std::string& key, T fallback) const {
        auto it = params_.find(key);
        if (it == params_.end()) return fallback;
        try { return it->template get<T>(); } catch (const nlohmann::json::exception&) {}
        reportParamProblem(key, false);
        return fallback;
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

    // ---- pointer gestures, for behaviours that take them (scroll lists). A drag goes to the
    // nearest behaviour that takes drags on the pressed object or above it, once the pointer has
    // moved far enough; the press then taps nothing. Positions are on the design canvas.
    virtual bool takesDrag() const { return false; }
    virtual void onDragBegin(Vec2 /*at*/) {}
    virtual void onDrag(Vec2 /*at*/, Vec2 /*delta*/) {}
    virtual void onDragEnd(Vec2 /*at*/) {}
    // Wheel notches under the pointer (positive: away from the player, the list moves up);
    // true when taken, else the wheel goes on to the objects above.
    virtual bool onWheel(Vec2 /*at*/, float /*notches*/) { return false; }

    // True while the behaviour moves something by itself every frame (a list gliding after a
    // drag): the frame loop keeps running meanwhile.
    virtual bool animating() const { return false; }

    // ---- time: a behaviour on real time runs its update() and its timers at the wall clock's
    // pace, also while the game's speed factor stops game time (menus, dialogs).
    bool realTime() const { return realTime_; }
    void setRealTime(bool r) { realTime_ = r; }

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
    void reportParamProblem(const std::string& key, bool missing) const;
    nlohmann::json params_ = nlohmann::json::object();
    std::map<std::string, ParamSpec> paramSpecs_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::map<std::string, Operation> operations_;
    bool started_ = false;
    bool realTime_ = false;
};

} // namespace wl
