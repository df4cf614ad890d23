#include "board/AnimationController.hpp"

#include "board/GameScene.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/Particles.hpp"

namespace wl {

AnimationController::AnimationController() {
    declareParam("coinRainSeconds", ParamKind::Number);   // how long the coins of a daily reward fall
}

void AnimationController::resolve() {
    if (resolved_) return;
    resolved_ = true;
    auto ref = [this](const char* key, const char* fallback) {
        return NodeRef(findNode(param<std::string>(key, fallback)));
    };
    levelUpAni1 = ref("levelUpAni1", "levelUpAni1");
    levelUpAni2 = ref("levelUpAni2", "levelUpAni2");
    mainLevelUpAni1 = ref("mainLevelUpAni1", "mainLevelUpAni1");
    mainLevelUpAni2 = ref("mainLevelUpAni2", "mainLevelUpAni2");
    coinRain = ref("coinRain", "coinRain");
    coinMoveUp = ref("coinMoveUp", "coinMoveUp");
}

void AnimationController::start() { resolve(); }

namespace {
void showAndPlay(Node* n) {
    if (!n) return;
    n->show();
    if (ParticleEmitter* p = n->particles()) {
        p->clear();
        p->play();
    }
}
void hideAndStop(Node* n) {
    if (!n) return;
    if (ParticleEmitter* p = n->particles()) {
        p->stop();
        p->clear();
    }
    n->hide();
}
} // namespace

void AnimationController::showLevelUpAni() {
    resolve();
    showAndPlay(levelUpAni1.get());
    showAndPlay(levelUpAni2.get());
}

void AnimationController::hideLevelUpAni() {
    resolve();
    hideAndStop(levelUpAni1.get());
    hideAndStop(levelUpAni2.get());
}

void AnimationController::showMainLevelUpAni() {
    resolve();
    showAndPlay(mainLevelUpAni1.get());
    showAndPlay(mainLevelUpAni2.get());
}

void AnimationController::hideMainLevelUpAni() {
    resolve();
    hideAndStop(mainLevelUpAni1.get());
    hideAndStop(mainLevelUpAni2.get());
}

void AnimationController::startCoinRain() {
    resolve();
    showAndPlay(coinRain.get());
    invoke("stopCoinRain", param<float>("coinRainSeconds"), [this] { stopCoinRain(); });
}

void AnimationController::stopCoinRain() {
    cancelAllInvokes();
    hideAndStop(coinRain.get());
}

float AnimationController::CoinMoveUpAnimationTime() {
    resolve();
    Node* n = coinMoveUp.get();
    if (!n || !n->animator()) return 0;
    return n->animator()->clipLength("rotateNUp");
}

void AnimationController::playCoinMoveUpAnimation() {
    resolve();
    float t = CoinMoveUpAnimationTime();
    Node* n = coinMoveUp.get();
    if (n && n->activeInHierarchy() && n->animator()) n->animator()->play("rotateNUp");
    invoke("showMainLevelCompleteOrQuestUI", t, [this] { showMainLevelCompleteOrQuestUI(); });
}

void AnimationController::showMainLevelCompleteOrQuestUI() {
    if (GameScene::instance) GameScene::instance->showAlertsAfterLevelComplete();
}

} // namespace wl
