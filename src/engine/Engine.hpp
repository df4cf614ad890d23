#pragma once
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Behaviour.hpp"
#include "ButtonLooks.hpp"
#include "Canvas.hpp"
#include "Focus.hpp"
#include "MainThreadQueue.hpp"
#include "Node.hpp"
#include "Tween.hpp"

namespace wl {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

// One tree of screen objects with its behaviours: the open screen, or the overlay above it.
class Scene {
public:
    explicit Scene(std::string name);
    Scene(std::string name, std::unique_ptr<Node> root);
    ~Scene();
    const std::string& name() const { return name_; }
    Node* root() { return root_.get(); }
    // start(), update(), timers, animators, particles, destroys. Behaviours and animators on
    // real time get realDt, the others dt (game time).
    void update(float dt, float realDt);
    void update(float dt) { update(dt, dt); }
    void draw(Canvas& canvas);
    int pause(bool paused);   // how many behaviours were told
    // Top-most node under the point that takes taps (or blocks them); nullptr when none.
    Node* hitTest(Vec2 p);
    Behaviour* behaviourByClass(const std::string& className);
    // A hash of everything draw() shows: it changes when the picture would.
    uint64_t drawnFingerprint();
    // True while an animation plays or particles live on a shown node.
    bool animating();
    // True while particles live on a shown node: they move every frame.
    bool particlesMoving();
    // Real seconds until the next timer is due at that speed factor (timers of behaviours on real
    // time are not scaled); infinity when none is pending.
    float secondsUntilNextTimer(float timeScale = 1);
    // A shown behaviour whose start() has not run yet: it runs on the next frame.
    bool startsPending();

private:
    std::string name_;
    std::unique_ptr<Node> root_;
};

// The engine: screens by name, the frame loop, input, and game-wide settings.
class Engine {
public:
    static Engine& instance();

    // ---- behaviours known to layouts (the composition root registers the game's classes)
    using Factory = std::function<std::unique_ptr<Behaviour>()>;
    void registerBehaviour(const std::string& className, Factory f);
    // A service the game provides for the whole run under a class name ("SocialManager"): a
    // layout's "opens" that names it counts as there, as for a behaviour on the screen.
    void setProvided(const std::string& className) { provided_.insert(className); }
    bool isProvided(const std::string& className) const { return provided_.count(className) > 0; }
    bool knowsBehaviour(const std::string& className) const { return factories_.count(className) > 0; }
    std::unique_ptr<Behaviour> createBehaviour(const std::string& className);

    // ---- screens
    // Opens layouts/NAME.json at the start of the next frame, replacing the open screen.
    // False when there is no such layout.
    bool loadScreen(const std::string& name);
    // Opens a screen built in code at once, replacing the open one (tests).
    Scene* openScreen(const std::string& name, std::unique_ptr<Node> root);
    Scene* screen() { return screen_.get(); }
    std::string screenName() const { return screen_ ? screen_->name() : std::string(); }
    Node* screenRoot() { return screen_ ? screen_->root() : nullptr; }
    Scene& overlay() { return *overlay_; }           // dialogs and the activity spinner
    // Builds a node tree from a named template (templates/NAME.json, or a template of the open
    // screen's layout) under parent; nullptr when unknown.
    Node* instantiate(const std::string& templateName, Node* parent, const std::string& newName = {});
    // Builds nodes from layout JSON (used by templates and tests). The layout's faults go to
    // *errors, or to the log as errors when errors is null.
    std::unique_ptr<Node> buildNode(const nlohmann::json& def, std::vector<std::string>* errors = nullptr);

    // ---- frame loop: called once per frame by the front end
    void frame(float realDt);
    void draw(Canvas& canvas);
    // Asks the canvas to render a picture ahead of need, at the next draw.
    void preloadPicture(const std::string& name, Vec2 size) { preloads_.push_back({name, size}); }
    float timeScale = 1.0f;                          // the game's speed factor (0 stops game time)
    double gameTime() const { return gameTime_; }
    uint64_t frameCount() const { return frames_; }
    TweenRunner& tweens() { return tweens_; }
    MainThreadQueue& mainQueue() { return mainQueue_; }

    // ---- drawing only when something changed
    // True when what draw() would show differs from what it showed last (or a redraw was asked).
    bool needsDraw();
    // The next draw() happens even when nothing in the trees changed (window resized or exposed,
    // a picture that is sharpened over the next frames).
    void requestRedraw() { redrawRequested_ = true; }
    // Real seconds until the next frame may change something: 0 while a tween, an animation,
    // particles, a screen to open or a posted job are under way, or a draw is due; else until
    // the next timer is due; infinity when only input or a posted job can change anything.
    double secondsUntilWake();
    // A screen waits to open or posted jobs wait to run: the next frame will not show what this
    // one would (start-up, a screen change), so drawing it can wait a frame.
    bool changePending() const { return !pendingScreen_.empty() || !mainQueue_.empty(); }

    // ---- input (design-canvas coordinates)
    void pointerDown(Vec2 p);
    // The pointer moved (pressed or not). While pressed, moving far enough over a scroll list
    // turns the press into a drag of that list.
    void pointerMove(Vec2 p);
    void pointerUp(Vec2 p);                          // a tap when it ends on the pressed node
    // The pointer left the window (or a finger was lifted): nothing is under it any more.
    void pointerLeave();
    // The button under the pointer (it shows hover), and the one held down while the pointer
    // stays on it (it shows pressed); nullptr when none.
    Node* hoveredNode() const { return looks_.hovered(); }
    Node* pressedNode() const { return looks_.pressed(); }
    ButtonLooks& buttonLooks() { return looks_; }
    // A click on a backdrop of the open screen (a node that only blocks taps, such as the dim
    // around a panel), pressed and let go on it, while no dialog is open: the game may close a
    // panel (true when it did). Nothing below the backdrop is tapped either way.
    std::function<bool(Vec2 p)> onBackdropTap;
    // Mouse wheel notches at p (positive: away from the player); false when nothing took them.
    bool wheel(Vec2 p, float notches);
    bool dragging() const { return dragging_; }
    bool pointerHeld() const { return pointerDown_; }
    static constexpr float kDragDistance = 14;      // design pixels before a press becomes a drag
    Vec2 pointerPosition() const { return pointer_; }
    bool tap(Vec2 p);
    // As a player would; false when it takes no taps. A button bound to "Class.operation" goes to
    // the nearest behaviour of that class on it or above it (a row of a list), else to the
    // screen's one.
    bool tapNode(Node* n);
    // Runs "Class.operation" on the open screen's (or the overlay's) behaviour of that class.
    bool callOperation(const std::string& qualified, const std::any* arg = nullptr);
    // Finds the visible, enabled button bound to that operation.
    Node* findButtonFor(const std::string& qualified);
    // Escape / the device back key: an open dialog takes it (its second button, or its only
    // one); otherwise the game's handler. False when it reached nothing.
    bool backKey();
    // Keys besides letters. Tab, BackTab (Shift+Tab) and the arrows move the keyboard focus
    // inside the top-most open dialog or panel, or over the screen; Enter presses the focused
    // button once the focus ring is showing, otherwise goes to the game (the board's Enter).
    enum class Key { Backspace, Enter, Tab, BackTab, Up, Down, Left, Right };
    void keyChar(char32_t c);
    void key(Key k);
    Focus& focus() {
        focus_.setScenes(overlay_.get(), screen_.get());
        return focus_;
    }
    // The node the focus ring is on, when the ring is showing.
    Node* focusedNode() { return focus().ringVisible() ? focus_.current() : nullptr; }
    std::function<bool()> onBackKey;                 // set by the game; true when handled
    std::function<void(char32_t)> onKeyChar;
    std::function<void(Key)> onKey;
    std::function<void()> onQuitRequest;             // the game asked to quit
    void requestQuit() { if (onQuitRequest) onQuitRequest(); quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- app pause / resume (focus lost, minimised)
    // Each tells the open screen's behaviours and the listeners; false when it reached nothing
    // (the app already was in that state, or nobody was there to hear it).
    bool pause();
    bool resume();
    bool paused() const { return paused_; }
    // Managers that live outside screens can listen too.
    int addPauseListener(std::function<void(bool paused)> fn);
    void removePauseListener(int id);

    // ---- display
    Vec2 displaySize() const { return displaySize_; }    // window size in pixels
    void setDisplaySize(Vec2 s) { displaySize_ = s; }
    Vec2 designSize() const { return {kDesignWidth, kDesignHeight}; }

    // ---- for tests
    void reset();                                     // drops screens, tweens, queue, handlers

private:
    Engine();
    void openPendingScreen();
    std::map<std::string, Factory> factories_;
    std::set<std::string> provided_;
    std::unique_ptr<Scene> screen_;
    std::unique_ptr<Scene> overlay_;
    std::string pendingScreen_;
    nlohmann::json screenTemplates_ = nlohmann::json::object();
    TweenRunner tweens_;
    MainThreadQueue mainQueue_;
    double gameTime_ = 0;
    uint64_t frames_ = 0;
    Node* hitAt(Vec2 p);
    // The top-most button under the pointer that takes taps (none while dragging).
    void refreshHover();
    NodeRef pressed_, backdrop_;
    ButtonLooks looks_;
    bool pointerInside_ = false;                     // the pointer is over the window
    Focus focus_;
    // The press that may become a drag: the behaviour that takes it, alive while its node is.
    Behaviour* dragTarget_ = nullptr;
    NodeRef dragNode_;
    Vec2 pointer_{}, pressAt_{};
    uint64_t focusFingerprint();
    bool pointerDown_ = false, dragging_ = false;
    bool paused_ = false, quitRequested_ = false;
    Vec2 displaySize_{kDesignWidth, kDesignHeight};
    std::map<int, std::function<void(bool)>> pauseListeners_;
    std::vector<std::pair<std::string, Vec2>> preloads_;
    int nextListener_ = 1;
    uint64_t drawnFingerprint_ = 0;
    bool redrawRequested_ = true;
};

inline Engine& engine() { return Engine::instance(); }

} // namespace wl
