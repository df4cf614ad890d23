#include "engine/Focus.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ButtonLooks.hpp"
#include "engine/Engine.hpp"
#include "engine/ScrollView.hpp"

namespace wl {

namespace {

// The last node drawn whose scope is open, or nullptr.
void findOpenScope(Node* n, Node*& found) {
    if (n->isDestroyed() || !n->activeSelf()) return;
    if (n->focusScope() == FocusScope::Open) found = n;
    for (auto& c : n->children()) findOpenScope(c.get(), found);
}

// Buttons off the canvas (a panel slid away) take no part, except those of a scroll list, which
// scrolls them into view.
// (A panel still fading in takes part: its clip may just have started.)
void collectButtons(Node* n, Node* scope, bool inList, std::vector<Node*>& out) {
    if (n->isDestroyed() || !n->activeSelf()) return;
    // Panels below the scope keep their buttons to themselves.
    if (n != scope && n->focusScope() != FocusScope::None) return;
    if (n->button() && n->button()->interactable && n->size().x > 0 && n->size().y > 0) {
        Vec2 c = n->worldTransform().apply({n->size().x / 2, n->size().y / 2});
        if (inList || (c.x >= 0 && c.y >= 0 && c.x <= kDesignWidth && c.y <= kDesignHeight)) out.push_back(n);
    }
    inList = inList || n->getBehaviour<ScrollView>() != nullptr;
    for (auto& ch : n->children()) collectButtons(ch.get(), scope, inList, out);
}

// The first shown scroll list inside n.
ScrollView* firstList(Node* n) {
    if (n->isDestroyed() || !n->activeSelf()) return nullptr;
    if (auto* list = n->getBehaviour<ScrollView>()) return list;
    for (auto& c : n->children())
        if (ScrollView* l = firstList(c.get())) return l;
    return nullptr;
}

Vec2 centreOf(Node* n) { return n->worldTransform().apply({n->size().x / 2, n->size().y / 2}); }

// Half the height the node covers on screen.
float halfHeight(Node* n) { return n->size().y * Quad{n->worldTransform(), 0, 0}.scaleY() / 2; }

bool isInside(Node* n, Node* ancestor) {
    for (Node* p = n; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

} // namespace

Node* Focus::scope() const {
    Node* found = nullptr;
    if (overlay_) findOpenScope(overlay_->root(), found);
    if (found) return found;
    if (screen_) {
        findOpenScope(screen_->root(), found);
        return found ? found : screen_->root();
    }
    return nullptr;
}

std::vector<Node*> Focus::focusables() const {
    std::vector<Node*> all;
    Node* s = scope();
    if (!s) return all;
    collectButtons(s, s, false, all);
    // Reading order: rows top to bottom, a row being the buttons whose middles lie within half
    // a height of the row's first; left to right inside a row.
    std::stable_sort(all.begin(), all.end(), [](Node* a, Node* b) { return centreOf(a).y < centreOf(b).y; });
    std::vector<Node*> ordered;
    size_t i = 0;
    while (i < all.size()) {
        size_t j = i + 1;
        float rowY = centreOf(all[i]).y, tolerance = std::max(4.0f, halfHeight(all[i]));
        while (j < all.size() && centreOf(all[j]).y - rowY < std::min(tolerance, std::max(4.0f, halfHeight(all[j])))) ++j;
        std::stable_sort(all.begin() + long(i), all.begin() + long(j),
                         [](Node* a, Node* b) { return centreOf(a).x < centreOf(b).x; });
        ordered.insert(ordered.end(), all.begin() + long(i), all.begin() + long(j));
        i = j;
    }
    return ordered;
}

Node* Focus::remembered(Node* s) const {
    for (auto& [scopeRef, focusRef] : lastFocus_)
        if (scopeRef.get() == s) return focusRef.get();
    return nullptr;
}

void Focus::remember(Node* s, Node* n) {
    forget(s);
    lastFocus_.push_back({NodeRef(s), NodeRef(n)});
}

Node* Focus::current() {
    Node* s = scope();
    if (!s) return nullptr;
    std::vector<Node*> items = focusables();
    if (items.empty()) return nullptr;
    Node* held = remembered(s);
    if (held && std::find(items.begin(), items.end(), held) != items.end()) return held;
    // A scope opened, or its button went away: its first button takes the focus.
    Node* first = nullptr;
    if (!s->firstFocus().empty())
        if (Node* named = s->find(s->firstFocus()); named && std::find(items.begin(), items.end(), named) != items.end())
            first = named;
    if (!first) first = items.front();
    remember(s, first);
    return first;
}

void Focus::focus(Node* n) {
    Node* s = scope();
    if (!s || !n || !isInside(n, s)) return;
    remember(s, n);
    visible_ = true;
}

bool Focus::move(Move m) {
    Node* s = scope();
    if (!s) return false;
    bool wasVisible = visible_;
    visible_ = true;
    Node* at = current();
    if (!at) return false;
    std::vector<Node*> items = focusables();
    // The first key only shows where the focus is.
    Node* next = wasVisible ? step(at, m, items) : at;
    remember(s, next);
    // A button inside a scroll list brings itself into view; an arrow with no button further
    // that way scrolls the list on, to what lies beyond its last button.
    bool arrow = m != Move::Next && m != Move::Previous;
    bool inList = false;
    for (Node* p = next->parent(); p && p != s->parent(); p = p->parent())
        if (auto* list = p->getBehaviour<ScrollView>()) {
            inList = true;
            list->reveal(next);
            if (wasVisible && arrow && next == at && list->vertical() == (m == Move::Up || m == Move::Down))
                list->scrollBy(m == Move::Up || m == Move::Left ? -ScrollView::kWheelStep : ScrollView::kWheelStep);
        }
    // Up or Down from a button outside the lists, with no button further that way, scrolls the
    // scope's vertical list: a list whose rows have no buttons reads by keyboard too.
    if (!inList && wasVisible && next == at && (m == Move::Up || m == Move::Down))
        if (ScrollView* list = firstList(s); list && list->vertical())
            list->scrollBy(m == Move::Up ? -ScrollView::kWheelStep : ScrollView::kWheelStep);
    return true;
}

Node* Focus::step(Node* at, Move m, const std::vector<Node*>& items) const {
    Node* next = at;
    if (m == Move::Next || m == Move::Previous) {
        auto it = std::find(items.begin(), items.end(), at);
        long i = it - items.begin(), n = long(items.size());
        i = m == Move::Next ? (i + 1) % n : (i - 1 + n) % n;
        next = items[size_t(i)];
    } else {
        Vec2 dir = m == Move::Up ? Vec2{0, -1} : m == Move::Down ? Vec2{0, 1} : m == Move::Left ? Vec2{-1, 0} : Vec2{1, 0};
        Vec2 from = centreOf(at);
        bool sideways = dir.y == 0;
        // Half the extent across the way of moving, on screen.
        auto halfAcross = [&](Node* n) {
            Quad q{n->worldTransform(), 0, 0};
            return sideways ? n->size().y * q.scaleY() / 2 : n->size().x * q.scaleX() / 2;
        };
        float best = std::numeric_limits<float>::max();
        bool bestInLine = false;
        for (Node* c : items) {
            if (c == at) continue;
            Vec2 d = centreOf(c) - from;
            float along = d.x * dir.x + d.y * dir.y;
            float across = std::fabs(d.x * dir.y - d.y * dir.x);
            // Only what lies that way: a button far more to the side than ahead is not.
            if (along < 1 || across > 2 * along) continue;
            // Buttons in line (the same row for Left and Right, overlapping columns for Up and
            // Down) come first, the nearest of them; else the one most nearly straight ahead.
            bool inLine = across < halfAcross(at) + halfAcross(c);
            float score = inLine ? along : along + 2.5f * across;
            if ((inLine && !bestInLine) || (inLine == bestInLine && score < best)) {
                best = score;
                bestInLine = inLine;
                next = c;
            }
        }
    }
    return next;
}

void Focus::forget(Node* s) {
    // Scopes that went away are dropped on the way.
    lastFocus_.erase(std::remove_if(lastFocus_.begin(), lastFocus_.end(),
                                    [&](auto& e) { return !e.first.get() || e.first.get() == s; }),
                     lastFocus_.end());
}

void Focus::clear() {
    lastFocus_.clear();
    visible_ = false;
}

void Focus::drawRing(Canvas& canvas, Node* sceneRoot) {
    if (!visible_ || !sceneRoot) return;
    Node* n = current();
    if (!n || n->root() != sceneRoot) return;
    // Around the button as drawn: it may be lifted or pressed by the pointer.
    Affine m = ButtonLooks::drawnTransform(n) * n->worldTransform();
    Quad box{m, n->size().x, n->size().y};
    float sx = std::max(0.01f, box.scaleX()), sy = std::max(0.01f, box.scaleY());
    // The ring keeps its width in design pixels whatever the button's scale.
    float gx = (kGap + kThickness) / sx, gy = (kGap + kThickness) / sy;
    Quad ring{m * Affine::translate({-gx, -gy}), n->size().x + 2 * gx, n->size().y + 2 * gy};
    float w = n->size().x * sx, h = n->size().y * sy;
    float radius;
    if (auto* f = n->fill()) radius = f->radius * std::min(sx, sy);
    else radius = std::min(w, h) * 0.3f;   // round icons, tiles and buttons alike: a soft rounded box
    radius = (radius + kGap + kThickness) / std::min(sx, sy);
    float t = kThickness / std::min(sx, sy), edge = kEdge / std::min(sx, sy);
    Quad outer{ring.transform * Affine::translate({-edge, -edge}), ring.w + 2 * edge, ring.h + 2 * edge};
    canvas.strokeRoundedRect(outer, kEdgeColor, radius + edge, t + 2 * edge, 1.0f);
    canvas.strokeRoundedRect(ring, kRingColor, radius, t, 1.0f);
}

} // namespace wl
