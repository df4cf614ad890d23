#include "engine/Node.hpp"

#include <algorithm>
#include <deque>

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/Particles.hpp"

namespace wl {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Behaviours go first so nothing they own outlives the tree they point into.
    behaviours_.clear();
    children_.clear();
}

Node* Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

Node* Node::addChild(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    child->parent_ = this;
    children_.push_back(std::move(child));
    return children_.back().get();
}

Node* Node::createChild(const std::string& name) { return addChild(std::make_unique<Node>(name)); }

Node* Node::findChild(const std::string& name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::find(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        std::vector<std::string> parts;
        size_t start = 0;
        while (true) {
            size_t slash = nameOrPath.find('/', start);
            std::string part = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!part.empty()) parts.push_back(part);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        size_t i = 0;
        // A path may start with this node's own name (the screen's root).
        if (!parts.empty() && parts[0] == name_ && !findChild(parts[0])) i = 1;
        Node* n = this;
        size_t first = i;
        for (; i < parts.size() && n; ++i) n = n->findChild(parts[i]);
        if (n && n != this) return n;
        // Else the path may start at a name anywhere below ("scrollViewRow3/btnClaim").
        if (first >= parts.size() || parts.size() - first < 2) return nullptr;
        n = find(parts[first]);
        for (i = first + 1; i < parts.size() && n; ++i) n = n->findChild(parts[i]);
        return n;
    }
    std::deque<Node*> queue;
    for (auto& c : children_) queue.push_back(c.get());
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        if (n->destroyed_) continue;
        if (n->name_ == nameOrPath) return n;
        for (auto& c : n->children_) queue.push_back(c.get());
    }
    return nullptr;
}

void Node::reparent(Node* newParent, bool keepWorldPosition) {
    if (!newParent || newParent == parent_ || newParent == this) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;   // would make a cycle
    Vec2 world = worldPosition();
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
        if (it == sib.end()) return;
        self = std::move(*it);
        sib.erase(it);
    } else {
        return;   // a root is owned by its scene
    }
    newParent->addChild(std::move(self));
    if (keepWorldPosition) setWorldPosition(world);
}

int Node::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return int(i);
    return -1;
}

void Node::bringToFront() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    std::rotate(it, it + 1, sib.end());
}

void Node::sendToBack() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& c) { return c.get() == this; });
    if (it == sib.end()) return;
    std::rotate(sib.begin(), it, it + 1);
}

void Node::markDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& b : behaviours_) b->cancelAllInvokes();
    Engine::instance().tweens().cancelAll(this);
    for (auto& c : children_) c->markDestroyed();
}

void Node::destroy() { markDestroyed(); }

void Node::removeDestroyedChildren() {
    children_.erase(std::remove_if(children_.begin(), children_.end(), [](auto& c) { return c->destroyed_; }),
                    children_.end());
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->removeDestroyedChildren();
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

float Node::worldAlpha() const {
    float a = 1;
    for (const Node* n = this; n; n = n->parent_) a *= n->alpha_;
    return a;
}

Affine Node::localTransform() const {
    return Affine::translate(position_) * Affine::rotate(rotation_) * Affine::scale(scale_) *
           Affine::translate({-pivot_.x * size_.x, -pivot_.y * size_.y});
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Vec2 Node::worldPosition() const {
    if (!parent_) return position_;
    return parent_->worldTransform().apply(position_);
}

void Node::setWorldPosition(Vec2 p) {
    if (!parent_) {
        position_ = p;
        return;
    }
    position_ = parent_->worldTransform().inverse().apply(p);
}

bool Node::containsWorldPoint(Vec2 p) const {
    Vec2 local = worldTransform().inverse().apply(p);
    return local.x >= 0 && local.y >= 0 && local.x <= size_.x && local.y <= size_.y;
}

SpriteElement& Node::setSprite(const std::string& picture) {
    if (!sprite_) sprite_.emplace();
    sprite_->picture = picture;
    return *sprite_;
}

TextElement& Node::setText(const std::string& text) {
    if (!text_) text_.emplace();
    text_->text = text;
    return *text_;
}

FillElement& Node::setFill(Color c, float radius) {
    if (!fill_) fill_.emplace();
    fill_->color = c;
    fill_->radius = radius;
    return *fill_;
}

ButtonElement& Node::makeButton(const std::string& operation) {
    if (!button_) button_.emplace();
    if (!operation.empty()) button_->operation = operation;
    return *button_;
}

bool Node::interactableNow() const {
    return button_ && button_->interactable && activeInHierarchy();
}

Behaviour* Node::behaviourByClass(const std::string& className) const {
    for (auto& b : behaviours_)
        if (b->className() == className) return b.get();
    return nullptr;
}

void Node::attach(std::unique_ptr<Behaviour> b) {
    b->node_ = this;
    behaviours_.push_back(std::move(b));
}

Animator& Node::ensureAnimator() {
    if (!animator_) animator_ = std::make_unique<Animator>(this);
    return *animator_;
}

ParticleEmitter& Node::ensureParticles() {
    if (!particles_) particles_ = std::make_unique<ParticleEmitter>(this);
    return *particles_;
}

} // namespace wl
