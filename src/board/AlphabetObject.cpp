#include "board/AlphabetObject.hpp"

#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ThemeController.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Tween.hpp"

namespace wl {

AlphabetObject::AlphabetObject() {
    declareParam("timeToAni", ParamKind::Number);   // seconds a tile takes to move
    defineOperation("resetAlphaPosition", [this] { resetAlphaPosition(); });
    defineOperation("resetAlphaPositionInGame", [this] { resetAlphaPositionInGame(); });
    defineOperation("setNormalAlphaImage", [this] { setNormalAlphaImage(); });
}

void AlphabetObject::start() {
    if (recorded_) return;
    recorded_ = true;
    timeToAni = param<float>("timeToAni");
    initialPos_ = node()->worldPosition();
    padPlace_ = initialPos_;
    newLoc = initialPos_;
    image_ = NodeRef(node());
    ButtonElement& b = node()->makeButton();
    b.pressScale = 1.0f;   // the tile's own animations give the feedback
    b.onTap = [this] { buttonClick(); };
    button_ = NodeRef(node());
}

void AlphabetObject::playAnimation(const std::string& name) {
    if (Animator* a = node()->animator()) a->play(name);
}

void AlphabetObject::changeAlphaSpacePos(Vec2 pPos) {
    start();
    Vec2 d = pPos - initialPos_;
    if (d.x * d.x + d.y * d.y < 9.9999994e-11f) scaleUp();
    else scaleDown();
    // A new move replaces one still running, so the tile never fights itself.
    tween::cancelAll(node());
    tween::moveWorld(node(), pPos, timeToAni);
    newLoc = pPos;
}

void AlphabetObject::buttonClick() {
    start();
    node()->bringToFront();
    if (!parentRef || index_ < 0) return;
    if (parentRef->isQuestComplete) return;
    // The tap, and the solved level it may complete, are saved as one.
    PlayerAction action;
    parentRef->resetFullImage();
    parentRef->cancelTipAlert();
    GameCache& cache = GameStateManager::Instance().cache;
    BoardModel& model = parentRef->model();
    if (getIsMoved()) {
        if (isFixed()) return;
        parentRef->stopErrorHighlighting();
        parentRef->playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
        changeAlphaSpacePos(initialPos_);
        BoardModel::TapResult left = model.tap(index_);
        if (left.slot >= 0) cache.letterRemoved(getCharValue(), model.slot(left.slot).visiableIndex);
    } else {
        BoardModel::TapResult placed = model.tap(index_);
        if (placed.what == BoardModel::Tap::Placed) {
            parentRef->playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
            if (EmptyAlphaSpace* slot = spaceRef()) changeAlphaSpacePos(slot->node()->worldPosition());
            invoke("animationDidComplete", timeToAni, [this] { animationDidComplete(); });
            cache.letterTapped(getCharValue(), model.slot(placed.slot).visiableIndex);
            parentRef->tilePlaced(this);
        }
    }
    parentRef->checkQuestCompletion();
}

void AlphabetObject::autoAnimateCharaterToEmptySpace() {
    start();
    if (!parentRef || index_ < 0 || getIsMoved()) return;
    if (parentRef->model().autoAnimateCharaterToEmptySpace(index_) < 0) return;
    if (EmptyAlphaSpace* slot = spaceRef()) changeAlphaSpacePos(slot->node()->worldPosition());
}

EmptyAlphaSpace* AlphabetObject::spaceRef() const {
    return parentRef && getIsMoved() ? parentRef->emptySpace(state_->space) : nullptr;
}

void AlphabetObject::moveToRight() {
    start();
    setFixed(false);
    if (getIsMoved()) return;
    changeAlphaSpacePos({engine().designSize().x + 100.0f, node()->worldPosition().y});
}

void AlphabetObject::moveHomeTo(Vec2 home, float seconds) {
    start();
    initialPos_ = home;
    if (getIsMoved()) return;
    newLoc = home;
    tween::cancelAll(node());
    tween::moveWorld(node(), home, seconds).ease(Ease::OutQuad);
}

void AlphabetObject::resetAlphaPosition() {
    start();
    setFixed(false);
    initialPos_ = padPlace_;
    newLoc = initialPos_;
    setActive();
    tween::cancelAll(node());
    cancelInvoke("animationDidComplete");
    node()->setWorldPosition(initialPos_);
    setIsMoved(false);
    showAnimation();
}

void AlphabetObject::resetAlphaPositionInGame() {
    if (getIsMoved()) buttonClick();
}

void AlphabetObject::update(float) {
    Node* img = image_.get() ? image_.get() : node();
    if (SpriteElement* sprite = img->sprite()) sprite->tint = isFixed() ? kFixedTint : Color{255, 255, 255, 255};
}

void AlphabetObject::setNormalAlphaImage() { changeAlphaImage(getCharValue()); }

void AlphabetObject::changeAlphaImage(const std::string& pName) {
    Node* img = image_.get() ? image_.get() : node();
    // A theme's tiles are named by its id, theme + "-" + pName; a theme without them leaves the
    // game's own tiles.
    img->setSprite(ThemeController::shared().themed(pName));
}

void AlphabetObject::animationDidComplete() {
    enableAplha();
    playAnimation("scaleUpNNorm");
}

void AlphabetObject::setActive() {
    state_->active = true;
    node()->show();
}

void AlphabetObject::setInActive() {
    state_->active = false;
    node()->hide();
}

void AlphabetObject::scaleUp() { playAnimation("scaleUp"); }
void AlphabetObject::scaleDown() { playAnimation("scaleDown"); }
void AlphabetObject::showAnimation() { playAnimation("alphaAni"); }
void AlphabetObject::remove() { playAnimation("HideAlpha"); }

void AlphabetObject::enableAplha() {
    if (Node* b = button_.get(); b && b->button()) b->button()->interactable = true;
}

void AlphabetObject::disableAlpha() {
    if (Node* b = button_.get(); b && b->button()) b->button()->interactable = false;
}

} // namespace wl
