#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.hpp"
#include "Geometry.hpp"

namespace wl {

class Behaviour;
class Animator;
class ParticleEmitter;

// Picture shown by a node, stretched to its size.
struct SpriteElement {
    std::string picture;
    Color tint{255, 255, 255, 255};
};

// Flat rounded box (panels, dimmers, bars).
struct FillElement {
    Color color{0, 0, 0, 128};
    float radius = 0;
};

struct TextElement {
    std::string text;
    TextStyle style;
};

// A node that takes taps. onTap names an operation "Class.operation" (bound through the screen's
// behaviours) and/or a direct callback.
struct ButtonElement {
    std::string operation;
    std::function<void()> onTap;
    bool interactable = true;
    float pressScale = 0.94f;   // drawn size while the pointer holds it down
    // How far the pointer's looks have come (0 at rest, 1 shown), eased by the engine's
    // ButtonLooks: the pointer over the button, and the button held down.
    float hoverLook = 0, pressLook = 0;
};

// Whether a node holds the keyboard focus for the buttons below it (see Focus): a panel or
// dialog while it is open holds it; a closed panel's buttons are left out of every other scope.
enum class FocusScope { None, Open, Closed };

// A screen object: name, place in the tree, transform, and optional elements.
// Position is where the node's pivot sits in its parent's space (whose origin is the parent's
// top-left corner); pivot is a fraction of the node's own size (0.5, 0.5 = centre).
class Node {
public:
    explicit Node(std::string name = {});
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- identity and tree
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Node* parent() const { return parent_; }
    Node* root();
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* addChild(std::unique_ptr<Node> child);          // appended last (drawn on top)
    Node* createChild(const std::string& name);
    // By unique name anywhere below this node (breadth first), or by a path "A/B/C" of names
    // from this node's children, or from a node of the path's first name anywhere below. nullptr when
    // absent; destroyed nodes are never found.
    Node* find(const std::string& nameOrPath);
    Node* findChild(const std::string& name) const;       // direct child only
    void reparent(Node* newParent, bool keepWorldPosition = false);
    void bringToFront();                                  // last among its siblings
    void sendToBack();
    int siblingIndex() const;
    // Marks for removal; the node and its children are deleted at the end of the frame. Its
    // behaviours' timers and its tweens are dropped at once.
    void destroy();
    bool isDestroyed() const { return destroyed_; }

    // ---- visibility
    void show() { active_ = true; }
    void hide() { active_ = false; }
    void setActive(bool a) { active_ = a; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;

    // ---- transform
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 s) { scale_ = s; }
    void setScale(float s) { scale_ = {s, s}; }
    float rotation() const { return rotation_; }           // degrees, clockwise
    void setRotation(float r) { rotation_ = r; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    float worldAlpha() const;
    Affine localTransform() const;                          // maps own top-left space to parent's
    Affine worldTransform() const;                          // maps own top-left space to the screen
    Vec2 worldPosition() const;                             // where the pivot is on screen
    void setWorldPosition(Vec2 p);
    bool containsWorldPoint(Vec2 p) const;

    // ---- elements
    SpriteElement* sprite() { return sprite_ ? &*sprite_ : nullptr; }
    SpriteElement& setSprite(const std::string& picture);   // creates the element when absent
    void removeSprite() { sprite_.reset(); }
    TextElement* text() { return text_ ? &*text_ : nullptr; }
    TextElement& setText(const std::string& text);          // creates the element when absent
    FillElement* fill() { return fill_ ? &*fill_ : nullptr; }
    FillElement& setFill(Color c, float radius = 0);
    ButtonElement* button() { return button_ ? &*button_ : nullptr; }
    ButtonElement& makeButton(const std::string& operation = {});
    // Swallows taps on its area without acting (modal backdrops).
    bool blocksTaps() const { return blocksTaps_; }
    void setBlocksTaps(bool b) { blocksTaps_ = b; }
    // Children outside the node's box are not drawn (scroll lists).
    bool clipsChildren() const { return clips_; }
    void setClipsChildren(bool c) { clips_ = c; }
    bool interactableNow() const;                          // a button, enabled, visible in hierarchy
    // ---- keyboard focus
    FocusScope focusScope() const { return focusScope_; }
    void setFocusScope(FocusScope s) { focusScope_ = s; }
    // The button that takes the focus first when this scope opens (a name below it); empty: the
    // first button in reading order.
    const std::string& firstFocus() const { return firstFocus_; }
    void setFirstFocus(std::string name) { firstFocus_ = std::move(name); }

    // ---- behaviours
    template <class T, class... Args> T* addBehaviour(Args&&... args) {
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        attach(std::move(b));
        return raw;
    }
    template <class T> T* getBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    // First behaviour of that type on this node or below.
    template <class T> T* findBehaviour() {
        if (auto* t = getBehaviour<T>()) return t;
        for (auto& c : children_)
            if (!c->destroyed_)
                if (auto* t = c->findBehaviour<T>()) return t;
        return nullptr;
    }
    Behaviour* behaviourByClass(const std::string& className) const;
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }
    void attach(std::unique_ptr<Behaviour> b);

    Animator* animator() { return animator_.get(); }
    Animator& ensureAnimator();
    ParticleEmitter* particles() { return particles_.get(); }
    ParticleEmitter& ensureParticles();

    // A weak handle that tells whether this node still lives.
    std::weak_ptr<bool> lifeToken() const { return life_; }

    // Free-form tag for the game (tile index, ...).
    int tag = 0;

private:
    friend class Scene;
    void markDestroyed();
    void removeDestroyedChildren();

    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<ParticleEmitter> particles_;
    std::optional<SpriteElement> sprite_;
    std::optional<TextElement> text_;
    std::optional<FillElement> fill_;
    std::optional<ButtonElement> button_;
    Vec2 position_{0, 0}, size_{0, 0}, scale_{1, 1}, pivot_{0.5f, 0.5f};
    float rotation_ = 0, alpha_ = 1;
    bool active_ = true, destroyed_ = false, blocksTaps_ = false, clips_ = false;
    FocusScope focusScope_ = FocusScope::None;
    std::string firstFocus_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// A reference to a node that turns null once the node is destroyed.
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(Node* n) : node_(n), life_(n ? n->lifeToken() : std::weak_ptr<bool>{}) {}
    Node* get() const { return (node_ && !life_.expired() && !node_->isDestroyed()) ? node_ : nullptr; }
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Node* node_ = nullptr;
    std::weak_ptr<bool> life_;
};

} // namespace wl
