// The level's pictures: one to three holders, their hidden names, and enlarging one on a tap.
#include "board/GameScene.hpp"
#include "board/imageHint.hpp"
#include "core/AppMacros.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "engine/Canvas.hpp"
#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "engine/Tween.hpp"

namespace wl {

float GameScene::pictureScaleFor(size_t pictures) const {
    // A picture on its own has the whole card: the layout may let it grow into it.
    return BoardModel::pictureScale(pictures, param<float>("onePictureBoost"));
}

Node* GameScene::pictureNode(size_t k) const { return k < imageRef_.size() ? imageRef_[k].get() : nullptr; }

void GameScene::loadLevelImages() {
    GameStateManager& gsm = GameStateManager::Instance();
    // 1
    for (NodeRef& r : imageRef_)
        if (Node* n = r.get()) n->destroy();
    imageRef_.clear();
    isShownFullScrren = false;
    // 2 .. 4
    std::vector<std::string> images = gsm.getCurrentLevelImages();
    size_t n = images.size();
    if (n == 1) {
        gsm.cache.firstPicHintUsed();
        gsm.cache.secondPicHintUsed();
    }
    Node* space = imageSpace_ ? imageSpace_.get() : findNode("imageSpace");
    if (!space) return;
    float w = space->size().x;
    picScale = pictureScaleFor(n);
    std::vector<std::string> names = gsm.getCurrentLevelNames();
    // 5
    for (size_t k = 0; k < n; ++k) {
        std::string file = BoardModel::pictureFile(images[k]);
        Node* holder = engine().instantiate("hint", space, "picture" + std::to_string(k + 1));
        if (!holder) continue;
        imageHint* hint = holder->getBehaviour<imageHint>();
        if (!hint) hint = holder->addBehaviour<imageHint>();
        Node* label = holder->findChild("name");
        Node* labelText = label ? (label->findChild("nameText") ? label->findChild("nameText") : label) : nullptr;
        if (labelText) {
            if (names.empty()) {
                if (k == 0) labelText->setText(model_.firstWord());
                else if (k == 1) labelText->setText(model_.secondWord());
            } else if (k < names.size()) {
                labelText->setText(names[k]);
            }
        }
        if (label) label->hide();
        holder->setScale(2.0f);
        if (label) label->setScale(0.5f);
        hint->index = int(k);
        NodeRef self(node());
        NodeRef holderRef(holder);
        holder->makeButton().onTap = [this, self, holderRef] {
            if (self && holderRef) fullScreenImageEffect(holderRef.get());
        };
        holder->button()->pressScale = 1.0f;
        holder->show();
        if (Node* pic = holder->findChild("picture")) {
            pic->setSprite(file);
            // The next level's pictures are drawn ahead of need, so a level change never stalls.
        }
        float hw = holder->size().x;
        float x = 0;
        float gap = param<float>("twoPictureGap"), spread = param<float>("threePictureX");
        if (n == 2) x = k == 0 ? -(hw + gap) : hw + gap;
        else if (n == 3) x = k == 0 ? 0 : k == 1 ? -spread : spread;
        else if (n >= 4) x = k + 1 == n ? (w / float(n)) / 4 : (w / float(n)) * float(k) + (w / float(n)) / 2;
        // Anchored at the middle of the picture area; the game's y grows downwards.
        holder->setPosition({space->size().x * 0.5f + x, space->size().y * 0.5f + param<float>("pictureDrop")});
        holder->setScale(0.0f);
        tween::scale(holder, picScale, 1.0f).ease(Ease::OutBack);
        imageRef_.push_back(NodeRef(holder));
    }
}

bool GameScene::togglePicture(Node* imgRef, bool deductCoins) {
    GameStateManager& gsm = GameStateManager::Instance();
    if (!imgRef) return false;
    if (deductCoins && gsm.getCoins() < AppMacros::SHOW_PIC_COINS) {
        inAppButtonCallback();
        return false;
    }
    imageHint* hint = imgRef->getBehaviour<imageHint>();
    bool wasShown = hint && hint->isNameShowing();
    if (!wasShown && deductCoins) {
        gsm.deductCoins(AppMacros::SHOW_PIC_COINS);
        upDateCoinsOnScreen();
    }
    if (hint) hint->toggleName(true);
    return !wasShown;
}

bool GameScene::showPictureName(size_t k, bool deductCoins) {
    if (imageRef_.size() < 2) return false;
    if (!togglePicture(pictureNode(k), deductCoins)) return false;
    if (deductCoins) {
        const Hint hint = k == 0 ? Hint::FirstPicture : Hint::SecondPicture;
        GameStateManager::Instance().setSolveCount(0);
        gameEvents().send(HintUsed{hint});
        gameEvents().send(HintPaidFor{hint});
    }
    return true;
}

void GameScene::showFirstPicture(bool deductCoins) {
    PlayerAction action;
    if (showPictureName(0, deductCoins)) GameStateManager::Instance().cache.firstPicHintUsed();
}

void GameScene::showSecondPicture(bool deductCoins) {
    PlayerAction action;
    if (showPictureName(1, deductCoins)) GameStateManager::Instance().cache.secondPicHintUsed();
}

void GameScene::fullScreenImageEffect(Node* imgRef) {
    if (!imgRef) return;
    if (darkArea) darkArea->show();
    imageHint* hint = imgRef->getBehaviour<imageHint>();
    int k = hint ? hint->index : 0;
    imgRef->bringToFront();
    size_t n = imageRef_.size();
    // Picture 1 of any level, picture 2 of two or three, picture 3 of three can be enlarged.
    if (k < 0 || k > 2 || (k == 1 && n != 2 && n != 3) || (k == 2 && n != 3)) return;
    if (isShownFullScrren) { resetFullImage(); return; }
    // Its horizontal pivot while enlarged keeps it on the screen as it grows from its place.
    auto pivots = param<std::vector<float>>(n == 1 ? "enlargePivotsOne" : n == 3 ? "enlargePivotsThree" : "enlargePivotsTwo");
    float pivot = size_t(k) < pivots.size() ? pivots[size_t(k)] : imgRef->pivot().x;
    if (hint) hint->tweenPivotX(pivot, 0.3f);
    isShownFullScrren = true;
    tween::cancelAll(imgRef);
    tween::scale(imgRef, param<float>("enlargedScale"), 0.3f);
    // The dimming layer lies under the picture area, so the other pictures fade with it.
    for (NodeRef& r : imageRef_)
        if (Node* p = r.get(); p && p != imgRef) tween::fade(p, param<float>("dimmedPictureAlpha"), 0.3f);
}

void GameScene::resetFullImage() {
    if (isShownFullScrren) {
        for (NodeRef& r : imageRef_) {
            Node* p = r.get();
            if (!p) continue;
            if (imageHint* h = p->getBehaviour<imageHint>()) h->tweenPivotX(0.5f, 0.3f);
            tween::cancelAll(p);
            tween::scale(p, picScale, 0.3f);
            tween::fade(p, 1.0f, 0.3f);
        }
        isShownFullScrren = false;
    }
    if (darkArea) darkArea->hide();
}

} // namespace wl
