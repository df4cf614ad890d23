#pragma once
// The base of every panel of the game screen (the hint menu, the level-complete panel and the
// ones to come). A panel is a behaviour on the panel's own object, which the layout builds
// hidden; it finds its objects by name inside its own subtree, opens with its window's
// "ShowAni" clip, closes with "HideAni", comes to the front of its siblings when it opens, plays
// the window sounds, holds the keyboard focus over its buttons while it is open, and answers the
// back key. Its clips and timers run on real time, so a panel works while the game's speed is 0.
//
// Layout params every panel takes: "ani" names the animated window (a child with animation
// states; the panel's own object when absent) and "firstFocus" the button the keyboard focus
// takes first (else the first in reading order). A panel whose layout may rename one of its
// object fields ("lblCoins": "qcCoins") declares that param itself (as a NodeName).
#include <string>
#include <vector>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class Animator;
class Audio;

class Panel : public Behaviour, public virtual ClosablePanel {
public:
    Panel();

    // ---- objects by name inside the panel's own subtree: the layout may rename each field in
    // the panel's params; by default the object carries the field's name.
    Node* object(const std::string& field) const;
    NodeRef ref(const std::string& field) const { return NodeRef(object(field)); }
    Node* window() const { return window_.get(); }

    // ---- open and closed
    // True from opening until closing starts (the closing clip may still be playing).
    bool isShowing = false;
    Animator* ani = nullptr;                 // the window's clips; nullptr when it has none
    // Length of the window's clip of that name; kMissingClipSeconds when there is none.
    float animationLength(const std::string& name);
    static constexpr float kMissingClipSeconds = 0.05f;

    // The back key: while the panel is showing, closes it as its close button does and answers
    // true; otherwise answers false and does nothing. The game screen asks its panels in order.
    bool closeIfShowing();
    bool isOpen() const override { return isShowing; }
    // What the close button does; the back key does the same. By default the closing clip.
    void closeByBackKey() override { closeWithAni(); }
    // A click outside the open windows closes it, once its opening clip has played (a second
    // click of the button that opened it does not close it again at once).
    bool closesOnClickOutside() const override;
    // p (a screen point) lies on the panel's window: its body or its buttons. The window is the
    // "ani" object (the whole panel when there is none).
    bool windowContains(Vec2 p) const;
    // The panels showing on the screen under root, in drawing order.
    static std::vector<Panel*> openPanels(Node* root);

    // ---- sounds, through the game's audio player
    Audio* audioPlayer = nullptr;
    void playSound(const std::string& name);

protected:
    // Takes the panel's objects once, before the first opening or start (derived panels take
    // their own fields in takeReferences, called from here).
    void resolveReferences();
    virtual void takeReferences() {}

    // Opens: isShowing, visible, the window at rest, "ShowAni" from its start, to the front, the
    // keyboard focus on its buttons. Sounds are the caller's.
    void openPanel();
    // Closes with "HideAni" and (unless told otherwise) the closing sound; the panel hides once
    // the clip has played (a new opening in between keeps it).
    void closeWithAni(bool withSound = true);
    // Closes at once, without a clip or a sound.
    void closeNow();

private:
    NodeRef window_;
    bool resolved_ = false;
};

} // namespace wl
