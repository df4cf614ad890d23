#include "features/Levelup.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "engine/Animator.hpp"
#include "engine/Particles.hpp"

namespace wl {

Levelup::Levelup() {
    for (const char* field : {"stars", "title", "shareBtn", "appName", "appIcon", "levelUpCoins"})
        declareParam(field, ParamKind::NodeName, false);
    defineOperation("showLevelUpWithAni", [this] { showLevelUpWithAni(); });
    defineOperation("closeButton", [this] { closeButton(); });
    defineOperation("shareButtonClicked", [this] { shareButtonClicked(); });
}

BoardLink* Levelup::board() const { return gameScene ? gameScene : directory().board(); }

void Levelup::takeReferences() {
    stars = ref("stars");
    title = ref("title");
    shareBtn = ref("shareBtn");
    appName = ref("appName");
    appIcon = ref("appIcon");
    levelUpCoins = ref("levelUpCoins");
    if (Node* l = levelUpCoins.get()) l->setText("+" + std::to_string(AppMacros::MAIN_LEVEL_UP_COINS));
}

void Levelup::start() { resolveReferences(); }

void Levelup::showLevelUpWithAni() {
    resolveReferences();
    GameStateManager& gsm = GameStateManager::Instance();
    if (Node* i = appIcon.get()) i->hide();
    if (Node* n = appName.get()) n->hide();
    directory().advertising().hideBannerAds();
    openPanel();
    int level = gsm.getLevel();
    if (Node* t = title.get()) t->setText(AppMacros::TXT_LEVEL_UP_MSG + std::to_string(level));
    if (ani) ani->play("showLevelUpAni");
    playSound(AppMacros::ZOQ_SOUND_LEVEL_UP);
    // The panel's own stars burst again at every opening.
    if (Node* s = stars.get()) {
        s->show();
        if (ParticleEmitter* p = s->particles()) {
            p->clear();
            p->play();
        }
        invoke("stopStars", kStarsSeconds, [this] {
            if (Node* st = stars.get(); st && st->particles()) st->particles()->stop();
        });
    }
    if (ScreenEffects* fx = directory().effects()) fx->showMainLevelUpAni();
    gameEvents().send(ScreenShown{"Level_Up_Screen"});
    // The "+10" is paid the first time this main level of this category is reached; a panel
    // that pays nothing does not show it.
    bool paid = gsm.payMainLevelUpCoins(level);
    if (Node* l = levelUpCoins.get()) l->setActive(paid);
    if (paid)
        if (BoardLink* b = board()) b->upDateCoinsOnScreen();
}

void Levelup::closeButton() {
    resolveReferences();
    if (!isShowing) return;
    if (ScreenEffects* fx = directory().effects()) fx->hideMainLevelUpAni();
    closeWithAni();
    directory().advertising().showAd();
    directory().advertising().showBannerAds();
}

void Levelup::shareButtonClicked() {
    GameScreenController* controller = directory().gameController();
    if (!controller) return;
    // The picture shows the game's name and icon instead of the share button.
    if (Node* b = shareBtn.get()) b->hide();
    if (Node* n = appName.get()) n->show();
    if (Node* i = appIcon.get()) i->show();
    std::weak_ptr<bool> alive = node() ? node()->lifeToken() : std::weak_ptr<bool>();
    controller->captureNSharePhoto([this, alive](const std::string& path) {
        if (alive.expired()) return;
        if (Node* n = appName.get()) n->hide();
        if (Node* b = shareBtn.get()) b->show();
        if (Node* i = appIcon.get()) i->hide();
        if (SocialLink* social = directory().social()) social->openNativeShare(path);
    });
    gameEvents().send(LevelUpShareClicked{});
}

} // namespace wl
