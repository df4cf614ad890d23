#include "board/AlphabetObject.hpp"

#include "board/BoardHooks.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"
#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Tween.hpp"

namespace wl {

AlphabetObject::AlphabetObject() {
    defineOperation("resetAlphaPosition", [this] { resetAlphaPosition(); });
    defineOperation("resetAlphaPositionInGame", [this] { resetAlphaPositionInGame(); });
    defineOperation("setNormalAlphaImage", [this] { setNormalAlphaImage(); });
}

void AlphabetObject::start() {
    if (recorded_) return;
    recorded_ = true;
    initialPos_ = node()->worldPosition();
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
    if (!parentRef) return;
    if (parentRef->isQuestComplete) return;
    parentRef->resetFullImage();
    parentRef->cancelTipAlert();
    GameCache& cache = GameStateManager::Instance().cache;
    if (isMovedToEmptySpace_) {
        if (isFixed) return;
        parentRef->stopErrorHighlighting();
        parentRef->playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
        changeAlphaSpacePos(initialPos_);
        if (spaceRef) {
            cache.letterRemoved(charValue_, spaceRef->visiableIndex);
            spaceRef->isFilled = false;
            spaceRef->occupiedChar = "";
        }
        isMovedToEmptySpace_ = false;
        if (spaceRef) parentRef->addEmptySpaceToEmptySpaceArray(spaceRef);
        spaceRef = nullptr;
    } else {
        spaceRef = parentRef->getEmptySpaceForAlphabet();
        if (spaceRef) {
            parentRef->playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
            isMovedToEmptySpace_ = true;
            spaceRef->isFilled = true;
            spaceRef->occupiedChar = charValue_;
            changeAlphaSpacePos(spaceRef->node()->worldPosition());
            invoke("animationDidComplete", timeToAni, [this] { animationDidComplete(); });
            cache.letterTapped(charValue_, spaceRef->visiableIndex);
            parentRef->removeEmptySpaceFromEmptySpaceArray(spaceRef);
            parentRef->tilePlaced(this);
        }
    }
    parentRef->checkQuestCompletion();
}

void AlphabetObject::autoAnimateCharaterToEmptySpace() {
    start();
    if (!parentRef || isMovedToEmptySpace_) return;
    spaceRef = parentRef->getEmptySpaceForAlphabet();
    if (!spaceRef) return;
    isFixed = false;
    spaceRef->isFilled = true;
    spaceRef->occupiedChar = charValue_;
    isMovedToEmptySpace_ = true;
    changeAlphaSpacePos(spaceRef->node()->worldPosition());
}

void AlphabetObject::moveToRight() {
    start();
    isFixed = false;
    if (isMovedToEmptySpace_) return;
    changeAlphaSpacePos({engine().designSize().x + 100.0f, node()->worldPosition().y});
}

void AlphabetObject::resetAlphaPosition() {
    start();
    isFixed = false;
    newLoc = initialPos_;
    setActive();
    tween::cancelAll(node());
    cancelInvoke("animationDidComplete");
    node()->setWorldPosition(initialPos_);
    isMovedToEmptySpace_ = false;
    showAnimation();
}

void AlphabetObject::resetAlphaPositionInGame() {
    if (isMovedToEmptySpace_) buttonClick();
}

void AlphabetObject::update(float) {
    Node* img = image_.get() ? image_.get() : node();
    if (SpriteElement* sprite = img->sprite()) sprite->tint = isFixed ? kFixedTint : Color{255, 255, 255, 255};
}

void AlphabetObject::setNormalAlphaImage() { changeAlphaImage(charValue_); }

void AlphabetObject::changeAlphaImage(const std::string& pName) {
    Node* img = image_.get() ? image_.get() : node();
    std::string theme = boardHooks().currentThemeId ? boardHooks().currentThemeId() : std::string();
    img->setSprite(theme.empty() ? pName : theme + "-" + pName);
}

void AlphabetObject::animationDidComplete() {
    enableAplha();
    playAnimation("scaleUpNNorm");
}

void AlphabetObject::setActive() { node()->show(); }
void AlphabetObject::setInActive() { node()->hide(); }

Vec2 AlphabetObject::intiailPos() const { return node()->worldTransform().apply(initialPos_); }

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

WL_REGISTER_BEHAVIOUR(AlphabetObject)

} // namespace wl
