#include "engine/Engine.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Animator.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Embedded.hpp"
#include "engine/Layout.hpp"
#include "engine/Particles.hpp"
#include "engine/Log.hpp"
#include "engine/ScrollView.hpp"

namespace wl {

// ------------------------------------------------------------------ Scene

Scene::Scene(std::string name) : Scene(name, std::make_unique<Node>(name)) {}

Scene::Scene(std::string name, std::unique_ptr<Node> root) : name_(std::move(name)), root_(std::move(root)) {
    root_->setSize({kDesignWidth, kDesignHeight});
    root_->setPivot({0, 0});
}

Scene::~Scene() = default;

namespace {

// Collects the live behaviours first: start() and update() may add nodes.
void collect(Node* n, std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>>& out, bool activeOnly) {
    if (n->isDestroyed()) return;
    if (activeOnly && !n->activeSelf()) return;
    for (auto& b : n->behaviours()) out.push_back({b.get(), n->lifeToken()});
    for (auto& c : n->children()) collect(c.get(), out, activeOnly);
}

void collectAll(Node* n, std::vector<Node*>& out) {
    if (n->isDestroyed()) return;
    out.push_back(n);
    for (auto& c : n->children()) collectAll(c.get(), out);
}

} // namespace

void Scene::update(float gameDt, float realDt) {
    auto dtOf = [&](Behaviour* b) { return b->realTime() ? realDt : gameDt; };
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>> active;
    collect(root_.get(), active, true);
    for (auto& [b, life] : active)
        if (!life.expired() && !b->node()->isDestroyed() && !b->started_ && b->enabled && b->node()->activeInHierarchy()) {
            b->started_ = true;
            b->start();
        }
    for (auto& [b, life] : active)
        if (!life.expired() && !b->node()->isDestroyed() && b->started_ && b->enabled && b->node()->activeInHierarchy())
            b->update(dtOf(b));
    // Timers run for every behaviour of the tree, shown or hidden: they belong to their owner.
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>> all;
    collect(root_.get(), all, false);
    for (auto& [b, life] : all)
        if (!life.expired() && !b->node()->isDestroyed()) b->tickTimers(dtOf(b));
    std::vector<Node*> nodes;
    collectAll(root_.get(), nodes);
    for (Node* n : nodes) {
        if (n->isDestroyed()) continue;
        if (n->animator()) n->animator()->update(n->animator()->realTime() ? realDt : gameDt);
        if (n->particles()) n->particles()->update(gameDt);
    }
    root_->removeDestroyedChildren();
}

namespace {

// A button's hover and pressed looks (ButtonLooks) reach everything drawn below it.
void drawNode(Node* n, Canvas& canvas, float parentAlpha, const ButtonLooks::Look& parentLook) {
    if (!n->activeSelf() || n->isDestroyed()) return;
    float alpha = parentAlpha * n->alpha();
    if (alpha <= 0.001f && !n->particles()) return;
    const ButtonLooks::Look look = ButtonLooks::lookOf(n, parentLook);
    const bool plain = look.plain();
    Quad q{plain ? n->worldTransform() : look.transform * n->worldTransform(), n->size().x, n->size().y};
    if (auto* f = n->fill()) canvas.fillRoundedRect(q, look.tone(f->color), f->radius, alpha);
    if (auto* s = n->sprite(); s && !s->picture.empty()) {
        Color tint = s->tint;
        if (look.shade != 1) tint = ButtonLooks::Look{{}, look.shade, 0}.tone(tint);
        canvas.drawPicture(s->picture, q, tint, alpha);
        if (look.light > 0.002f) canvas.lightenPicture(s->picture, q, look.light, alpha);
    }
    if (auto* t = n->text(); t && !t->text.empty()) {
        if (look.shade == 1) {
            canvas.drawText(t->text, q, t->style, alpha);
        } else {
            // Words darken with their button when it is pressed; hover leaves them as they are.
            TextStyle style = t->style;
            style.color = ButtonLooks::Look{{}, look.shade, 0}.tone(style.color);
            canvas.drawText(t->text, q, style, alpha);
        }
    }
    if (n->particles()) n->particles()->draw(canvas, alpha);
    if (n->clipsChildren()) canvas.pushClip(q);
    for (auto& c : n->children()) drawNode(c.get(), canvas, alpha, look);
    if (n->clipsChildren()) canvas.popClip();
}

Node* hit(Node* n, Vec2 p) {
    if (!n->activeSelf() || n->isDestroyed()) return nullptr;
    auto& ch = n->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (Node* h = hit(it->get(), p)) return h;
    bool takes = (n->button() && n->button()->interactable) || n->blocksTaps();
    if (takes && n->containsWorldPoint(p)) return n;
    return nullptr;
}

} // namespace

void Scene::draw(Canvas& canvas) { drawNode(root_.get(), canvas, 1.0f, ButtonLooks::Look{}); }

namespace {

// FNV-1a over the bytes of what is drawn.
struct Fingerprint {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T> void add(const T& v) { bytes(&v, sizeof v); }
    void add(const std::string& s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void add(Vec2 v) { add(v.x), add(v.y); }
    void add(Color c) { add(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a); }
};

// Follows drawNode(): what it skips does not count.
void fingerprint(Node* n, Fingerprint& f) {
    if (!n->activeSelf() || n->isDestroyed()) return;
    f.add(n->position()), f.add(n->size()), f.add(n->scale()), f.add(n->pivot());
    f.add(n->rotation()), f.add(n->alpha()), f.add(n->clipsChildren());
    if (auto* fill = n->fill()) f.add('F'), f.add(fill->color), f.add(fill->radius);
    if (auto* s = n->sprite()) f.add('S'), f.add(s->picture), f.add(s->tint);
    if (auto* t = n->text()) {
        f.add('T'), f.add(t->text), f.add(t->style.face), f.add(t->style.size), f.add(t->style.color);
        f.add(t->style.align), f.add(t->style.bold), f.add(t->style.wrap);
    }
    if (auto* p = n->particles()) f.add('P'), f.add(p->liveCount());
    if (auto* b = n->button()) f.add('B'), f.add(b->hoverLook), f.add(b->pressLook);
    f.add('(');
    for (auto& c : n->children()) fingerprint(c.get(), f);
    f.add(')');
}

bool animatingBelow(Node* n) {
    if (!n->activeSelf() || n->isDestroyed()) return false;
    if (n->animator() && n->animator()->isPlaying()) return true;
    for (auto& b : n->behaviours())
        if (b->enabled && b->animating()) return true;
    if (n->particles() && (n->particles()->isEmitting() || n->particles()->liveCount() > 0)) return true;
    for (auto& c : n->children())
        if (animatingBelow(c.get())) return true;
    return false;
}

} // namespace

uint64_t Scene::drawnFingerprint() {
    Fingerprint f;
    f.add(name_);
    fingerprint(root_.get(), f);
    return f.h;
}

bool Scene::animating() { return animatingBelow(root_.get()); }

namespace {
bool particlesBelow(Node* n) {
    if (!n->activeSelf() || n->isDestroyed()) return false;
    if (n->particles() && n->particles()->liveCount() > 0) return true;
    for (auto& c : n->children())
        if (particlesBelow(c.get())) return true;
    return false;
}
} // namespace

bool Scene::particlesMoving() { return particlesBelow(root_.get()); }

float Scene::secondsUntilNextTimer(float timeScale) {
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>> all;
    collect(root_.get(), all, false);
    float next = std::numeric_limits<float>::infinity();
    for (auto& [b, life] : all) {
        if (life.expired() || b->node()->isDestroyed()) continue;
        if (b->realTime()) next = std::min(next, b->secondsUntilNextTimer());
        else if (timeScale > 0) next = std::min(next, b->secondsUntilNextTimer() / timeScale);
    }
    return next;
}

bool Scene::startsPending() {
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>> active;
    collect(root_.get(), active, true);
    for (auto& [b, life] : active)
        if (!life.expired() && !b->node()->isDestroyed() && !b->started_ && b->enabled && b->node()->activeInHierarchy())
            return true;
    return false;
}

int Scene::pause(bool paused) {
    std::vector<std::pair<Behaviour*, std::weak_ptr<bool>>> all;
    collect(root_.get(), all, false);
    int told = 0;
    for (auto& [b, life] : all)
        if (!life.expired()) {
            b->onApplicationPause(paused);
            ++told;
        }
    return told;
}

Node* Scene::hitTest(Vec2 p) { return hit(root_.get(), p); }

Behaviour* Scene::behaviourByClass(const std::string& className) {
    std::vector<Node*> nodes;
    collectAll(root_.get(), nodes);
    for (Node* n : nodes)
        if (Behaviour* b = n->behaviourByClass(className)) return b;
    return nullptr;
}

// ------------------------------------------------------------------ Engine

Engine& Engine::instance() {
    static Engine e;
    return e;
}

Engine::Engine() : overlay_(std::make_unique<Scene>("Overlay")) {}

void Engine::registerBehaviour(const std::string& className, Factory f) { factories_[className] = std::move(f); }

std::unique_ptr<Behaviour> Engine::createBehaviour(const std::string& className) {
    auto it = factories_.find(className);
    if (it == factories_.end()) return nullptr;
    return it->second();
}

bool Engine::loadScreen(const std::string& name) {
    if (!embedded::file("layouts/" + name + ".json")) {
        logError("No layout for screen " + name);
        return false;
    }
    pendingScreen_ = name;
    return true;
}

std::unique_ptr<Node> Engine::buildNode(const nlohmann::json& def, LayoutErrors* errors) {
    LayoutBuilder builder(screenTemplates_, "layout");
    auto n = builder.build(def);
    builder.finish(*n, screenRoot());
    if (errors) errors->insert(errors->end(), builder.errors().begin(), builder.errors().end());
    else
        for (auto& e : builder.errors()) logError(e);
    return n;
}

namespace {
void warnAboutRepeatedNames(Node& root) {
    for (const std::string& name : repeatedNames(root))
        logInfo("Layout of " + root.name() + " names more than one object " + name + "; find it by its path");
}
} // namespace

void Engine::openPendingScreen() {
    if (pendingScreen_.empty()) return;
    std::string name = std::move(pendingScreen_);
    pendingScreen_.clear();
    BuiltScreen built = buildScreenLayout(name);
    for (auto& e : built.errors) logError(e);
    if (!built.root) {
        logError("Layout of screen " + name + " is not readable");
        return;
    }
    openScreen(name, std::move(built.root));
    screenTemplates_ = std::move(built.templates);
    logInfo("Screen opened: " + name);
}

Scene* Engine::openScreen(const std::string& name, std::unique_ptr<Node> root) {
    // The old screen goes first: its behaviours' timers and tweens die with it.
    if (screen_) screen_->root()->destroy();
    screen_.reset();
    tweens_.cancelAll(nullptr);
    screenTemplates_ = nlohmann::json::object();
    root->setName(name);
    root->setPivot({0, 0});
    root->setPosition({0, 0});
    root->setSize({kDesignWidth, kDesignHeight});
    warnAboutRepeatedNames(*root);
    screen_ = std::make_unique<Scene>(name, std::move(root));
    return screen_.get();
}

Node* Engine::instantiate(const std::string& templateName, Node* parent, const std::string& newName) {
    nlohmann::json def = {{"template", templateName}};
    if (!screenTemplates_.contains(templateName) && !embedded::file("layouts/templates/" + templateName + ".json")) {
        logWarning("No template named " + templateName);
        return nullptr;
    }
    auto n = buildNode(def);
    if (!newName.empty()) n->setName(newName);
    if (!parent) return nullptr;
    return parent->addChild(std::move(n));
}

void Engine::frame(float realDt) {
    ++frames_;
    openPendingScreen();
    mainQueue_.runPending();
    float dt = realDt * std::max(0.0f, timeScale);
    gameTime_ += dt;
    tweens_.update(dt, realDt);
    if (screen_) screen_->update(dt, realDt);
    // Dialogs and the spinner run on real time: they must work while the game is frozen.
    overlay_->update(realDt);
    // What lies under a still pointer changes when a panel opens or a button goes.
    refreshHover();
    looks_.update(realDt);
}

// The focus ring is drawn too: where it is counts.
uint64_t Engine::focusFingerprint() {
    Node* f = focusedNode();
    return f ? uint64_t(reinterpret_cast<uintptr_t>(f)) * 1099511628211ull + 1 : 0;
}

bool Engine::needsDraw() {
    if (redrawRequested_ || !preloads_.empty()) return true;
    // Particles move without changing their node.
    if ((screen_ && screen_->particlesMoving()) || overlay_->particlesMoving()) return true;
    uint64_t now = (screen_ ? screen_->drawnFingerprint() : 0) * 31 + overlay_->drawnFingerprint();
    return (now ^ focusFingerprint()) != drawnFingerprint_;
}

double Engine::secondsUntilWake() {
    if (!pendingScreen_.empty() || !mainQueue_.empty() || tweens_.count() > 0) return 0;
    if ((screen_ && screen_->animating()) || overlay_->animating() || looks_.moving()) return 0;
    if (needsDraw()) return 0;
    // A behaviour just shown starts on the next frame (a panel that opens from its start()).
    if ((screen_ && screen_->startsPending()) || overlay_->startsPending()) return 0;
    double next = overlay_->secondsUntilNextTimer();   // real time
    if (screen_) next = std::min(next, double(screen_->secondsUntilNextTimer(timeScale)));
    return next;
}

void Engine::draw(Canvas& canvas) {
    redrawRequested_ = false;
    drawnFingerprint_ = ((screen_ ? screen_->drawnFingerprint() : 0) * 31 + overlay_->drawnFingerprint()) ^ focusFingerprint();
    auto preloads = std::move(preloads_);
    preloads_.clear();
    for (auto& [name, size] : preloads) canvas.preloadPicture(name, size);
    focus_.setScenes(overlay_.get(), screen_.get());
    if (screen_) {
        screen_->draw(canvas);
        focus_.drawRing(canvas, screen_->root());
    }
    overlay_->draw(canvas);
    focus_.drawRing(canvas, overlay_->root());
}

Node* Engine::hitAt(Vec2 p) {
    // While a dialog is open only the overlay takes the pointer.
    if (DialogLayer::instance().hasOpenDialog() || overlay_->hitTest(p)) return overlay_->hitTest(p);
    return screen_ ? screen_->hitTest(p) : nullptr;
}

namespace {
// The nearest behaviour on n or above it that answers want(b).
template <class Want> Behaviour* behaviourAbove(Node* n, Want want) {
    for (; n; n = n->parent())
        for (auto& b : n->behaviours())
            if (b->enabled && want(b.get())) return b.get();
    return nullptr;
}
} // namespace

void Engine::refreshHover() {
    Node* over = nullptr;
    if (pointerInside_ && !dragging_) {
        Node* h = hitAt(pointer_);
        if (h && h->button() && h->interactableNow()) over = h;
    }
    looks_.setTargets(over, pressed_.get());
}

void Engine::pointerDown(Vec2 p) {
    // The pointer is in use: the keyboard's focus ring steps aside.
    focus_.hideRing();
    pointer_ = pressAt_ = p;
    pointerInside_ = true;
    pointerDown_ = true;
    dragging_ = false;
    Node* h = hitAt(p);
    dragTarget_ = behaviourAbove(h, [](Behaviour* b) { return b->takesDrag(); });
    dragNode_ = NodeRef(dragTarget_ ? dragTarget_->node() : nullptr);
    pressed_ = NodeRef(h && h->button() && h->button()->interactable ? h : nullptr);
    // A press on the dim around a panel (or another backdrop of the screen) may close the panel
    // once it is let go there.
    const bool backdrop = h && !h->button() && h->blocksTaps() && screen_ && h->root() == screen_->root() &&
                          !DialogLayer::instance().hasOpenDialog();
    backdrop_ = NodeRef(backdrop ? h : nullptr);
    refreshHover();
}

void Engine::pointerMove(Vec2 p) {
    Vec2 last = pointer_;
    pointer_ = p;
    pointerInside_ = true;
    refreshHover();
    if (!pointerDown_) return;
    Behaviour* target = dragNode_ ? dragTarget_ : nullptr;
    if (!target) return;
    if (!dragging_) {
        Vec2 d = p - pressAt_;
        if (std::sqrt(d.x * d.x + d.y * d.y) < kDragDistance) return;
        // A press that travels is a drag, not a tap.
        dragging_ = true;
        pressed_ = NodeRef();
        backdrop_ = NodeRef();
        refreshHover();
        target->onDragBegin(pressAt_);
        last = pressAt_;
    }
    target->onDrag(p, p - last);
}

void Engine::pointerUp(Vec2 p) {
    pointer_ = p;
    pointerDown_ = false;
    Node* backdrop = backdrop_.get();
    backdrop_ = NodeRef();
    if (dragging_) {
        dragging_ = false;
        if (dragNode_ && dragTarget_) dragTarget_->onDragEnd(p);
        dragTarget_ = nullptr;
        dragNode_ = NodeRef();
        refreshHover();
        return;
    }
    dragTarget_ = nullptr;
    dragNode_ = NodeRef();
    Node* was = pressed_.get();
    pressed_ = NodeRef();
    Node* under = hitAt(p);
    refreshHover();
    if (was && under == was) tapNode(was);
    else if (backdrop && under == backdrop && !DialogLayer::instance().hasOpenDialog() && onBackdropTap)
        onBackdropTap(p);
}

void Engine::pointerLeave() {
    pointerInside_ = false;
    refreshHover();
}

bool Engine::wheel(Vec2 p, float notches) {
    pointer_ = p;
    if (notches == 0) return false;
    return behaviourAbove(hitAt(p), [&](Behaviour* b) { return b->onWheel(p, notches); }) != nullptr;
}

bool Engine::tap(Vec2 p) {
    Node* h = hitAt(p);
    if (!h || !h->button()) return false;
    return tapNode(h);
}

bool Engine::tapNode(Node* n) {
    if (!n || !n->interactableNow()) return false;
    // While a dialog is open only the overlay takes taps.
    if (DialogLayer::instance().hasOpenDialog() && n->root() != overlay_->root()) return false;
    ButtonElement b = *n->button();   // the tap may change or destroy the node
    if (b.onTap) b.onTap();
    if (!b.operation.empty()) {
        // A button inside an object of that class (a row of a list) goes to that object.
        auto dot = b.operation.find('.');
        Behaviour* own = nullptr;
        if (dot != std::string::npos)
            for (Node* p = n; p && !own; p = p->parent()) own = p->behaviourByClass(b.operation.substr(0, dot));
        if (!own || !own->callOperation(b.operation.substr(dot + 1))) callOperation(b.operation);
    }
    return true;
}

bool Engine::callOperation(const std::string& qualified, const std::any* arg) {
    auto dot = qualified.find('.');
    if (dot == std::string::npos) return false;
    std::string cls = qualified.substr(0, dot), op = qualified.substr(dot + 1);
    Behaviour* b = screen_ ? screen_->behaviourByClass(cls) : nullptr;
    if (!b) b = overlay_->behaviourByClass(cls);
    if (!b) {
        logWarning("No behaviour " + cls + " for operation " + qualified);
        return false;
    }
    if (!b->callOperation(op, arg)) {
        logWarning("Behaviour " + cls + " has no operation " + op);
        return false;
    }
    return true;
}

namespace {
Node* findButton(Node* n, const std::string& op) {
    if (n->isDestroyed() || !n->activeSelf()) return nullptr;
    // Top-most first, as a player sees them.
    auto& ch = n->children();
    for (auto it = ch.rbegin(); it != ch.rend(); ++it)
        if (Node* f = findButton(it->get(), op)) return f;
    if (n->button() && n->button()->operation == op && n->interactableNow()) return n;
    return nullptr;
}
} // namespace

Node* Engine::findButtonFor(const std::string& qualified) {
    if (Node* n = findButton(overlay_->root(), qualified)) return n;
    if (DialogLayer::instance().hasOpenDialog()) return nullptr;
    return screen_ ? findButton(screen_->root(), qualified) : nullptr;
}

bool Engine::backKey() {
    // A modal dialog answers the back key itself.
    if (DialogLayer::instance().hasOpenDialog()) return DialogLayer::instance().back();
    return onBackKey && onBackKey();
}

void Engine::keyChar(char32_t c) {
    if (DialogLayer::instance().hasOpenDialog()) return;
    if (onKeyChar) onKeyChar(c);
}

void Engine::key(Key k) {
    focus();
    switch (k) {
    case Key::Tab: focus_.move(Focus::Move::Next); return;
    case Key::BackTab: focus_.move(Focus::Move::Previous); return;
    case Key::Up: focus_.move(Focus::Move::Up); return;
    case Key::Down: focus_.move(Focus::Move::Down); return;
    case Key::Left: focus_.move(Focus::Move::Left); return;
    case Key::Right: focus_.move(Focus::Move::Right); return;
    case Key::Enter:
        if (Node* f = focusedNode()) {
            tapNode(f);
            return;
        }
        break;
    case Key::Backspace: break;
    }
    if (DialogLayer::instance().hasOpenDialog()) {
        if (k == Key::Enter) DialogLayer::instance().press(0);
        return;
    }
    if (onKey) onKey(k);
}

bool Engine::pause() {
    if (paused_) return false;
    paused_ = true;
    const int told = screen_ ? screen_->pause(true) : 0;
    auto listeners = pauseListeners_;
    for (auto& [id, fn] : listeners) fn(true);
    return told > 0 || !listeners.empty();
}

bool Engine::resume() {
    if (!paused_) return false;
    paused_ = false;
    const int told = screen_ ? screen_->pause(false) : 0;
    auto listeners = pauseListeners_;
    for (auto& [id, fn] : listeners) fn(false);
    return told > 0 || !listeners.empty();
}

int Engine::addPauseListener(std::function<void(bool)> fn) {
    int id = nextListener_++;
    pauseListeners_[id] = std::move(fn);
    return id;
}

void Engine::removePauseListener(int id) { pauseListeners_.erase(id); }

void Engine::reset() {
    if (screen_) screen_->root()->destroy();
    screen_.reset();
    DialogLayer::instance().closeAll();
    DialogLayer::instance().hideSpinner();
    overlay_ = std::make_unique<Scene>("Overlay");
    pendingScreen_.clear();
    screenTemplates_ = nlohmann::json::object();
    tweens_.clear();
    mainQueue_.clear();
    onBackKey = nullptr;
    onKeyChar = nullptr;
    onKey = nullptr;
    onQuitRequest = nullptr;
    quitRequested_ = false;
    paused_ = false;
    timeScale = 1;
    gameTime_ = 0;
    pauseListeners_.clear();
    preloads_.clear();
    redrawRequested_ = true;
    drawnFingerprint_ = 0;
    focus_ = Focus{};
    pressed_ = NodeRef();
    backdrop_ = NodeRef();
    looks_.clear();
    pointerInside_ = false;
    onBackdropTap = nullptr;
    dragTarget_ = nullptr;
    dragNode_ = NodeRef();
    pointerDown_ = dragging_ = false;
}

} // namespace wl
