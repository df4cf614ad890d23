#include "core/Panel.hpp"

#include "core/AppMacros.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"

namespace wl {

Panel::Panel() {
    setRealTime(true);
    declareParam("ani", ParamKind::NodeName, false);
    declareParam("firstFocus", ParamKind::NodeName, false);
}

Node* Panel::object(const std::string& field) const {
    if (!node()) return nullptr;
    return node()->find(param<std::string>(field, field));
}

void Panel::resolveReferences() {
    if (resolved_ || !node()) return;
    resolved_ = true;
    Node* aniNode = node()->find(param<std::string>("ani", ""));
    if (!aniNode || !aniNode->animator()) aniNode = node();
    window_ = NodeRef(aniNode);
    ani = aniNode->animator();
    if (ani) ani->setRealTime(true);
    node()->setFocusScope(isShowing ? FocusScope::Open : FocusScope::Closed);
    node()->setFirstFocus(param<std::string>("firstFocus", ""));
    if (!audioPlayer) audioPlayer = services().audio;
    takeReferences();
}

float Panel::animationLength(const std::string& name) {
    resolveReferences();
    if (ani && ani->hasState(name)) return ani->clipLength(name);
    return kMissingClipSeconds;
}

void Panel::playSound(const std::string& name) {
    // Before the panel has taken its objects, the game's player plays it.
    ZOQSoundMgr::playSoundWithName(name, audioPlayer ? audioPlayer : services().audio);
}

void Panel::openPanel() {
    resolveReferences();
    Node* self = node();
    if (!self) return;
    isShowing = true;
    cancelInvoke("hideWindow");
    self->show();
    self->setFocusScope(FocusScope::Open);
    if (ani) {
        // Each opening starts from the window's resting size, whatever the last closing left.
        if (Node* w = window_.get()) {
            w->setScale(1.0f);
            w->setAlpha(1.0f);
        }
        ani->stop();
        ani->play("ShowAni");
    }
    self->bringToFront();
}

void Panel::closeWithAni(bool withSound) {
    resolveReferences();
    if (ani) ani->play("HideAni");
    if (withSound) playSound(AppMacros::ZOQ_SOUND_WINDOW_DISAPPEAR);
    isShowing = false;
    if (node()) {
        node()->setFocusScope(FocusScope::Closed);
        engine().focus().forget(node());
    }
    // The panel leaves the screen once its closing clip has played.
    invoke("hideWindow", animationLength("HideAni"), [this] {
        if (!isShowing && node()) node()->hide();
    });
}

void Panel::closeNow() {
    resolveReferences();
    isShowing = false;
    cancelInvoke("hideWindow");
    if (Node* self = node()) {
        self->setFocusScope(FocusScope::Closed);
        engine().focus().forget(self);
        self->hide();
    }
}

bool Panel::closesOnClickOutside() const { return isShowing && !(ani && ani->isPlaying()); }

bool Panel::windowContains(Vec2 p) const {
    Node* w = window_.get();
    if (!w) w = node();
    return w && w->containsWorldPoint(p);
}

namespace {
void collectOpenPanels(Node* n, std::vector<Panel*>& out) {
    if (n->isDestroyed() || !n->activeSelf()) return;
    for (auto& b : n->behaviours())
        if (auto* panel = dynamic_cast<Panel*>(b.get()); panel && panel->isShowing) out.push_back(panel);
    for (auto& c : n->children()) collectOpenPanels(c.get(), out);
}
} // namespace

std::vector<Panel*> Panel::openPanels(Node* root) {
    std::vector<Panel*> out;
    if (root) collectOpenPanels(root, out);
    return out;
}

bool Panel::closeIfShowing() {
    if (!isShowing) return false;
    closeByBackKey();
    return true;
}

} // namespace wl
