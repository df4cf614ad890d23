#include "engine/DialogLayer.hpp"

#include <algorithm>

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"

namespace wl {

DialogLayer& DialogLayer::instance() {
    static DialogLayer d;
    return d;
}

namespace {

// The panels' colours (the game's palette).
constexpr Color kBackdrop{20, 12, 58, 184};
constexpr Color kCream{255, 248, 236, 255};
constexpr Color kLip{226, 214, 190, 255};
constexpr Color kShadow{42, 31, 74, 255};
constexpr Color kInk{59, 47, 92, 255};           // the message: 11.4 : 1 on the cream
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kQuietInk{75, 61, 184, 255};     // the light button's caption
constexpr float kRadius = 44, kButtonGap = 24, kStackGap = 18;

// The largest of the sizes whose text fits one line of `width`; 0 when none does.
float sizeForOneLine(const DialogLayer& d, const std::string& text, TextStyle style, float width,
                     std::initializer_list<float> sizes) {
    for (float s : sizes) {
        style.size = s;
        if (d.measure(text, style, 0).x <= width) return s;
    }
    return 0;
}

} // namespace

Vec2 DialogLayer::measure(const std::string& text, const TextStyle& style, float wrapWidth) const {
    if (measure_) return measure_(text, style, wrapWidth);
    // No front end: about half an em a letter, lines of 1.25 em, broken between words.
    const float advance = style.size * (style.face == FontFace::Title ? 0.58f : 0.52f);
    const float lineH = style.size * 1.25f;
    float widest = 0, line = 0;
    int lines = 1;
    std::string word;
    auto endWord = [&] {
        float w = float(word.size()) * advance;
        float need = line > 0 ? line + advance + w : w;
        if (wrapWidth > 0 && style.wrap && line > 0 && need > wrapWidth) {
            ++lines;
            line = w;
        } else {
            line = need;
        }
        widest = std::max(widest, line);
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            endWord();
        } else if (c == '\n') {
            endWord();
            ++lines;
            line = 0;
        } else {
            word += c;
        }
    }
    endWord();
    return {widest, float(lines) * lineH};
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
    if (onShown) onShown();
}

void DialogLayer::build(Entry& e) {
    Node* overlay = engine().overlay().root();
    Node* dim = overlay->createChild("dialog" + std::to_string(dialogs_.size()));
    dim->setPivot({0, 0});
    dim->setSize({kDesignWidth, kDesignHeight});
    dim->setFill(kBackdrop);
    dim->setBlocksTaps(true);
    // The keyboard's focus stays on the dialog's buttons while it is open.
    dim->setFocusScope(FocusScope::Open);
    dim->setFirstFocus("dialogButton1");

    const float W = kWindowWidth, inner = W - 2 * kSideMargin;
    const bool hasTitle = !e.info.title.empty();

    // ---- what the texts need
    TextStyle titleStyle{FontFace::Title, 42, kWhite, TextAlign::Center, true, false};
    if (hasTitle) {
        float s = sizeForOneLine(*this, e.info.title, titleStyle, inner, {42, 39, 36, 33, 30});
        titleStyle.size = s > 0 ? s : 28;
        titleStyle.wrap = s <= 0;   // still too long: two lines in the band
    }
    const size_t n = e.buttons.size();
    TextStyle captionStyle{FontFace::Title, 34, kWhite, TextAlign::Center, true, false};
    // Side by side when both captions fit their half; otherwise one above the other.
    const float halfW = (inner - kButtonGap) / 2;
    bool stacked = false;
    float buttonW = n == 2 ? halfW : 300;
    for (auto& b : e.buttons) {
        float w = measure(b.label, captionStyle, 0).x + 48;
        if (n == 2 && w > halfW) stacked = true;
        if (n == 1) buttonW = std::clamp(w, 300.0f, inner);
    }
    if (stacked) buttonW = inner;
    const float rowsH = n == 0 ? 0 : stacked ? 2 * kButtonHeight + kStackGap : kButtonHeight;

    const float top = hasTitle ? kHeaderHeight + 30 : 70;
    const float belowMessage = n == 0 ? 44 : 34 + rowsH + 40;
    // The message at the largest size that lets the window fit the screen.
    TextStyle msgStyle{FontFace::Text, 30, kInk, TextAlign::Center, false, true};
    float msgH = 0;
    for (float s : {30.0f, 27.0f, 24.0f, 22.0f, 20.0f}) {
        msgStyle.size = s;
        // A little narrower than its box: the screen's own font size may break a line earlier.
        msgH = measure(e.info.message, msgStyle, inner * 0.95f).y + s * 0.3f;
        if (top + msgH + belowMessage <= kMaxWindowHeight) break;
    }
    msgH = std::min(msgH, kMaxWindowHeight - top - belowMessage);
    const float H = top + msgH + belowMessage;

    // ---- the window
    Node* box = dim->createChild("dialogBox");
    box->setPosition({kDesignWidth / 2, kDesignHeight / 2});
    box->setSize({W, H});
    box->setBlocksTaps(true);
    auto piece = [&](const std::string& name, Vec2 centre, Vec2 size) {
        Node* p = box->createChild(name);
        p->setPosition(centre);
        p->setSize(size);
        return p;
    };
    // A soft shadow of three widening layers, the darker lip below, then the cream body.
    for (int i = 3; i >= 1; --i) {
        float g = 6.0f * float(i);
        piece("dialogShadow" + std::to_string(i), {W / 2, H / 2 + 10}, {W + g, H + g})
            ->setFill(Color{kShadow.r, kShadow.g, kShadow.b, 26}, kRadius + g / 2);
    }
    piece("dialogLip", {W / 2, H / 2 + 7}, {W, H})->setFill(kLip, kRadius);
    piece("dialogBody", {W / 2, H / 2}, {W, H})->setFill(kCream, kRadius);
    if (!hasTitle) piece("dialogHeader", {W / 2, 18}, {W, 36})->setSprite("dialog-band");
    if (hasTitle) {
        piece("dialogHeader", {W / 2, 56}, {W, 112})->setSprite("dialog-header");
        Node* t = piece("dialogTitle", {W / 2, kHeaderHeight / 2 + 2}, {inner, kHeaderHeight - 12});
        t->setText(e.info.title).style = titleStyle;
    }
    Node* m = piece("dialogMessage", {W / 2, top + msgH / 2}, {inner, msgH});
    m->setText(e.info.message).style = msgStyle;

    float y = top + msgH + 34;
    for (size_t i = 0; i < n; ++i) {
        const bool primary = i == 0;
        Vec2 centre = stacked   ? Vec2{W / 2, y + kButtonHeight / 2 + float(i) * (kButtonHeight + kStackGap)}
                      : n == 2 ? Vec2{kSideMargin + halfW / 2 + float(i) * (halfW + kButtonGap), y + kButtonHeight / 2}
                               : Vec2{W / 2, y + kButtonHeight / 2};
        Node* b = piece("dialogButton" + std::to_string(i + 1), centre, {buttonW, kButtonHeight});
        b->setSprite(primary ? "button-green" : "button-light");
        TextStyle cs = captionStyle;
        cs.color = primary ? kWhite : kQuietInk;
        float s = sizeForOneLine(*this, e.buttons[i].label, cs, buttonW - 40, {34, 31, 28, 25, 22});
        cs.size = s > 0 ? s : 22;
        cs.wrap = s <= 0;
        b->setText(e.buttons[i].label).style = cs;
        b->makeButton().onTap = [this, i] { press(i); };
    }

    // ---- opening: the backdrop fades in, the window grows and fades in as the panels do
    auto& fade = dim->ensureAnimator();
    fade.setRealTime(true);
    fade.addState("ShowAni", Animator::State{0.2f, false, {{"alpha", 0, 1, 0, -1, Ease::Linear}}});
    fade.play("ShowAni");
    auto& anim = box->ensureAnimator();
    anim.setRealTime(true);
    anim.addState("ShowAni", Animator::State{kOpenSeconds, false,
                                             {{"scale", 0.6f, 1.0f, 0, -1, Ease::OutBack},
                                              {"alpha", 0, 1, 0, 0.15f, Ease::Linear}}});
    anim.play("ShowAni");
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
