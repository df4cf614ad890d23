#pragma once
// Keyboard focus: which button Enter presses, moved by Tab, Shift+Tab and the arrow keys.
//
// The keys work inside one scope at a time: the top-most open dialog of the overlay, else the
// top-most open panel of the screen (a node whose focusScope() is Open, the last one drawn wins),
// else the whole screen (the board). Inside a scope every visible, enabled button takes part,
// except those of panels below it that are closed or hold a scope of their own.
//
// The ring around the focused button shows once a focus key was used and goes away when the
// pointer is used, so a mouse player never sees it. A scope remembers its last focused button:
// closing a panel gives the focus back to where it was on the board.
#include <string>
#include <utility>
#include <vector>

#include "Canvas.hpp"
#include "Node.hpp"

namespace wl {

class Scene;

class Focus {
public:
    enum class Move { Next, Previous, Up, Down, Left, Right };

    // Where the scopes are looked for: the overlay first, then the screen (either may be null).
    void setScenes(Scene* overlay, Scene* screen) { overlay_ = overlay; screen_ = screen; }

    Node* scope() const;
    // The buttons of the scope in reading order (rows top to bottom, each left to right).
    std::vector<Node*> focusables() const;
    // The focused button of the current scope; picks the scope's first one when the focus was
    // elsewhere. nullptr when the scope has no button.
    Node* current();
    // Moves the focus and shows the ring; true when a button holds the focus afterwards.
    bool move(Move m);
    void focus(Node* n);                 // also shows the ring
    bool ringVisible() const { return visible_; }
    void hideRing() { visible_ = false; }
    void clear();
    // The scope starts on its first button the next time it holds the focus (a panel that
    // closed opens on its first choice again).
    void forget(Node* scope);

    // Draws the ring when it is visible and the focused button lives in that scene's tree.
    void drawRing(Canvas& canvas, Node* sceneRoot);

    // Looks of the ring (design pixels).
    // A gold band with a deep violet line on each side: clear on the light panels and on the
    // dark board alike.
    static constexpr float kGap = 6, kThickness = 7, kEdge = 2.5f;
    static constexpr Color kRingColor{255, 194, 51, 255}, kEdgeColor{36, 24, 92, 255};

private:
    // Where a focus key leads from `at` among the scope's buttons (at itself when nowhere).
    Node* step(Node* at, Move m, const std::vector<Node*>& items) const;
    Node* remembered(Node* scope) const;
    void remember(Node* scope, Node* n);
    Scene* overlay_ = nullptr;
    Scene* screen_ = nullptr;
    std::vector<std::pair<NodeRef, NodeRef>> lastFocus_;   // scope -> its focused button
    bool visible_ = false;
};

} // namespace wl
