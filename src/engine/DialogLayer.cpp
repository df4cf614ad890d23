#include "engine/DialogLayer.hpp"

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"

namespace wl {

DialogLayer& DialogLayer::instance() {
    static DialogLayer d;
    return d;
}

void DialogLayer::show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) {
    if (buttons.size() > 2) buttons.resize(2);
    Entry e;
    e.info.title = title;
    e.info.message = message;
    for (auto& b : buttons) e.info.buttons.push_back(b.label);
    e.buttons = std::move(buttons);
    dialogs_.push_back(std::move(e));
    build(dialogs_.back());
}

void DialogLayer::build(Entry& e) {
    Node* overlay = engine().overlay().root();
    Node* dim = overlay->createChild("dialog" + std::to_string(dialogs_.size()));
    dim->setPivot({0, 0});
    dim->setSize({kDesignWidth, kDesignHeight});
    dim->setFill(Color{20, 24, 48, 150});
    dim->setBlocksTaps(true);
    // The keyboard's focus stays on the dialog's buttons while it is open.
    dim->setFocusScope(FocusScope::Open);
    dim->setFirstFocus("dialogButton1");

    TextStyle titleStyle{FontFace::Title, 40, Color{52, 48, 92, 255}, TextAlign::Center, true, true};
    TextStyle msgStyle{FontFace::Text, 30, Color{70, 70, 96, 255}, TextAlign::Center, false, true};
    const float boxW = 600, pad = 36;
    // Box height from the texts so long messages never overflow.
    float titleH = 0, msgH = 0;
    (void)titleStyle;
    size_t titleLines = e.info.title.empty() ? 0 : 1 + e.info.title.size() / 24;
    size_t msgLines = 1 + e.info.message.size() / 34;
    for (char c : e.info.message) if (c == '\n') ++msgLines;
    titleH = titleLines ? float(titleLines) * 50 : 0;
    msgH = float(msgLines) * 40;
    float boxH = pad + titleH + (titleH > 0 ? 16 : 0) + msgH + 30 + 96 + pad;

    Node* box = dim->createChild("dialogBox");
    box->setPosition({kDesignWidth / 2, kDesignHeight / 2});
    box->setSize({boxW, boxH});
    box->setFill(Color{255, 252, 245, 255}, 36);
    box->setBlocksTaps(true);
    auto& anim = box->ensureAnimator();
    anim.addState("ShowAni", Animator::State{0.2f, false, {{"scale", 0.85f, 1.0f, 0, -1, Ease::OutBack}, {"alpha", 0, 1, 0, -1, Ease::OutQuad}}});
    anim.play("ShowAni");

    float y = pad;
    if (titleH > 0) {
        Node* t = box->createChild("dialogTitle");
        t->setPivot({0.5f, 0});
        t->setPosition({boxW / 2, y});
        t->setSize({boxW - 2 * pad, titleH});
        t->setText(e.info.title).style = titleStyle;
        y += titleH + 16;
    }
    Node* m = box->createChild("dialogMessage");
    m->setPivot({0.5f, 0});
    m->setPosition({boxW / 2, y});
    m->setSize({boxW - 2 * pad, msgH});
    m->setText(e.info.message).style = msgStyle;
    y += msgH + 30;

    size_t n = e.buttons.size();
    float bw = n == 2 ? (boxW - 3 * pad) / 2 : 300;
    for (size_t i = 0; i < n; ++i) {
        Node* b = box->createChild("dialogButton" + std::to_string(i + 1));
        float cx = n == 2 ? pad + bw / 2 + float(i) * (bw + pad) : boxW / 2;
        b->setPosition({cx, y + 48});
        b->setSize({bw, 88});
        b->setFill(i == 0 ? Color{88, 186, 108, 255} : Color{150, 156, 178, 255}, 44);
        b->setText(e.buttons[i].label).style = TextStyle{FontFace::Title, 34, Color{255, 255, 255, 255}, TextAlign::Center, true, false};
        b->makeButton().onTap = [this, i] { press(i); };
    }
    e.node = NodeRef(dim);
}

std::vector<DialogLayer::OpenDialog> DialogLayer::openDialogs() const {
    std::vector<OpenDialog> r;
    for (auto& e : dialogs_) r.push_back(e.info);
    return r;
}

bool DialogLayer::press(size_t index) {
    if (dialogs_.empty()) return false;
    Entry& top = dialogs_.back();
    if (index >= top.buttons.size()) return false;
    auto fn = top.buttons[index].onPress;
    if (Node* n = top.node.get()) n->destroy();
    dialogs_.pop_back();
    if (fn) fn();
    return true;
}

bool DialogLayer::back() {
    if (dialogs_.empty()) return false;
    size_t n = dialogs_.back().buttons.size();
    if (n == 0) {
        // Nothing to press: the dialog just closes.
        if (Node* d = dialogs_.back().node.get()) d->destroy();
        dialogs_.pop_back();
        return true;
    }
    return press(n - 1);
}

void DialogLayer::closeAll() {
    for (auto& e : dialogs_)
        if (Node* n = e.node.get()) n->destroy();
    dialogs_.clear();
}

void DialogLayer::showSpinner() {
    if (spinner_) return;
    Node* overlay = engine().overlay().root();
    Node* s = overlay->createChild("activityIndicator");
    s->setPosition({kDesignWidth / 2, kDesignHeight / 2});
    s->setSize({120, 120});
    s->setFill(Color{20, 24, 48, 170}, 28);
    Node* ring = s->createChild("activitySpinner");
    ring->setPosition({60, 60});
    ring->setSize({72, 72});
    ring->setSprite("loading-spinner");
    auto& anim = ring->ensureAnimator();
    anim.addState("spin", Animator::State{1.0f, true, {{"rotation", 0, 360, 0, -1, Ease::Linear}}});
    anim.play("spin");
    spinner_ = NodeRef(s);
}

void DialogLayer::hideSpinner() {
    if (Node* n = spinner_.get()) n->destroy();
    spinner_ = NodeRef();
}

bool DialogLayer::spinnerShown() const { return bool(spinner_); }

} // namespace wl
