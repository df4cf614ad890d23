#include "features/HintMenu.hpp"

#include "core/AppMacros.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "core/ZOQSoundMgr.hpp"
#include "platform/Services.hpp"

namespace wl {

HintMenu::HintMenu() {
    declareParam("buttonSprite", ParamKind::Picture, false);
    declareParam("disabledSprite", ParamKind::Picture, false);
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("CloseButtonCallBack", [this] { CloseButtonCallBack(); });
    defineOperation("ExporeButtonCallBack", [this] { ExporeButtonCallBack(); });
    defineOperation("removeButtonCallBack", [this] { removeButtonCallBack(); });
    defineOperation("solveButtonCallBack", [this] { solveButtonCallBack(); });
    defineOperation("showFirstPictureCallBack", [this] { showFirstPictureCallBack(); });
    defineOperation("showSecondPictureCallBack", [this] { showSecondPictureCallBack(); });
    defineOperation("getCoinsCallBack", [this] { getCoinsCallBack(); });
    defineOperation("closeWindow", [this] { closeWindow(); });
    defineOperation("exposeLettersWithDelay", [this] { exposeLettersWithDelay(); });
    defineOperation("removeLettersWithDelay", [this] { removeLettersWithDelay(); });
    defineOperation("solveWithDelay", [this] { solveWithDelay(); });
    defineOperation("showFirstPicture", [this] { showFirstPicture(); });
    defineOperation("showSecondPicture", [this] { showSecondPicture(); });
}

BoardLink* HintMenu::board() const { return gameScene ? gameScene : directory().board(); }

void HintMenu::takeReferences() {
    removeCoins = ref("removeCoins");
    solveCoins = ref("solveCoins");
    exposeCoins = ref("exposeCoins");
    firstPicCoins = ref("firstPicCoins");
    secondPicCoins = ref("secondPicCoins");
    show1stPicFreeIcon = ref("show1stPicFreeIcon");
    show2ntPicFreeIcon = ref("show2ntPicFreeIcon");
    showSolveFreeIcon = ref("showSolveFreeIcon");
    showRemoveFreeIcon = ref("showRemoveFreeIcon");
    showExposeFreeIcon = ref("showExposeFreeIcon");
    show1stPicCoinIcon = ref("show1stPicCoinIcon");
    show2ntPicCoinIcon = ref("show2ntPicCoinIcon");
    showSolveCoinIcon = ref("showSolveCoinIcon");
    showRemoveCoinIcon = ref("showRemoveCoinIcon");
    showExposeCoinIcon = ref("showExposeCoinIcon");
    show1stPicCoinBtn = ref("show1stPicCoinBtn");
    show2ntPicCoinBtn = ref("show2ntPicCoinBtn");
    removeLettersBtn = ref("removeLettersBtn");
}

void HintMenu::start() {
    resolveReferences();
    audioPlayer = services().audio;
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    writePrices();
}

void HintMenu::writePrices() {
    auto write = [](NodeRef& label, int32_t price) {
        if (Node* n = label.get()) n->setText(std::to_string(price));
    };
    write(removeCoins, AppMacros::REMOVE_LETTER_COINS);
    write(solveCoins, AppMacros::SOLVE_QUEST_COINS);
    write(exposeCoins, AppMacros::EXPOSE_LETTER_COINS);
    write(firstPicCoins, AppMacros::SHOW_PIC_COINS);
    write(secondPicCoins, AppMacros::SHOW_PIC_COINS);
}

void HintMenu::setMarks(NodeRef& freeIcon, NodeRef& coinIcon, NodeRef& price, bool free) {
    if (Node* n = freeIcon.get()) n->setActive(free);
    if (Node* n = coinIcon.get()) n->setActive(!free);
    if (Node* n = price.get()) n->setActive(!free);
}

void HintMenu::setButtonEnabled(NodeRef& button, const std::string& usedMark, bool enabled) {
    Node* b = button.get();
    if (!b) return;
    if (b->button()) b->button()->interactable = enabled;
    // A choice already used in this level turns grey and carries a tick.
    if (auto* s = b->sprite()) {
        static const std::string kDisabled = "button-grey";
        std::string enabledSprite = param<std::string>("buttonSprite", "button-blue");
        s->picture = enabled ? enabledSprite : param<std::string>("disabledSprite", kDisabled);
    }
    if (Node* mark = b->find(usedMark)) mark->setActive(!enabled);
    // A used or locked row shows its mark alone, in the place of its price or "FREE" tag.
    for (auto& c : b->children())
        if (const std::string& n = c->name(); n.size() > 3 && n.compare(n.size() - 3, 3, "Tag") == 0) c->setActive(enabled);
    // Its caption and its icon dim with it (the price tag keeps its own colours).
    static const Color kCaption{255, 255, 255, 255}, kDimCaption{104, 104, 128, 255};
    for (auto& c : b->children()) {
        if (auto* t = c->text()) t->style.color = enabled ? kCaption : kDimCaption;
        if (const std::string& n = c->name(); n.size() > 4 && n.compare(n.size() - 4, 4, "Icon") == 0)
            c->setAlpha(enabled ? 1.0f : 0.5f);
    }
}

void HintMenu::showWithAni() {
    resolveReferences();
    Node* self = node();
    if (!self) return;
    // 1. open
    openPanel();

    // 2. buttons: each picture and the decoy removal once per level
    GameStateManager& gsm = GameStateManager::Instance();
    const GameCache& cache = gsm.cache;
    setButtonEnabled(show1stPicCoinBtn, "hint1stPicUsedMark", !cache.hintFPicUsed());
    setButtonEnabled(show2ntPicCoinBtn, "hint2ndPicUsedMark", !cache.hintSPicUsed());
    // A level with one picture has no names to show: a lock rather than a tick.
    bool onePicture = gsm.getCurrentLevelImages().size() <= 1;
    for (const char* mark : {"hint1stPicUsedMark", "hint2ndPicUsedMark"})
        if (Node* m = self->find(mark); m && m->sprite())
            m->sprite()->picture = onePicture ? "disabled" : "done";
    setButtonEnabled(removeLettersBtn, "hintRemoveUsedMark", !cache.hintRemoveUsed());

    // 3. solve: free the first time, and on a level whose two pictures were both named
    setMarks(showSolveFreeIcon, showSolveCoinIcon, solveCoins, !gsm.isFreeSolveUsed() || cache.isSolvedFree());
    // 4. the others by their own free use
    setMarks(showExposeFreeIcon, showExposeCoinIcon, exposeCoins, !gsm.isFreeExposeUsed());
    setMarks(showRemoveFreeIcon, showRemoveCoinIcon, removeCoins, !gsm.isFreeRemoveUsed());
    setMarks(show1stPicFreeIcon, show1stPicCoinIcon, firstPicCoins, !gsm.isFree1stPicUsed());
    setMarks(show2ntPicFreeIcon, show2ntPicCoinIcon, secondPicCoins, !gsm.isFree2ndPicUsed());

    // 5.
    gameEvents().send(ScreenShown{AppMacros::ZOQ_SCREEN_HINT});
}

void HintMenu::closeWindow() { closeWithAni(); }

void HintMenu::CloseButtonCallBack() {
    if (!isShowing) return;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    closeWindow();
}

void HintMenu::chooseHint(const std::string& action, void (HintMenu::*run)()) {
    // A choice counts once: a second tap while the menu is closing would buy the hint twice.
    if (!isShowing) return;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    float delay = animationLength("HideAni");
    closeWindow();
    invoke(action, delay, [this, run] { (this->*run)(); });
}

void HintMenu::ExporeButtonCallBack() { chooseHint("exposeLettersWithDelay", &HintMenu::exposeLettersWithDelay); }
void HintMenu::removeButtonCallBack() { chooseHint("removeLettersWithDelay", &HintMenu::removeLettersWithDelay); }
void HintMenu::solveButtonCallBack() { chooseHint("solveWithDelay", &HintMenu::solveWithDelay); }
void HintMenu::showFirstPictureCallBack() { chooseHint("showFirstPicture", &HintMenu::showFirstPicture); }
void HintMenu::showSecondPictureCallBack() { chooseHint("showSecondPicture", &HintMenu::showSecondPicture); }

void HintMenu::getCoinsCallBack() {
    if (!isShowing) return;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    if (BoardLink* b = board()) b->getCoinButonCallback();
    closeWindow();
}

void HintMenu::exposeLettersWithDelay() {
    if (BoardLink* b = board()) b->exposeButtonCallback();
}

void HintMenu::removeLettersWithDelay() {
    if (BoardLink* b = board()) b->removeLetterCallback(false);
}

void HintMenu::solveWithDelay() {
    if (BoardLink* b = board()) b->solveButtonCallback(false);
}

void HintMenu::showFirstPicture() {
    GameStateManager& gsm = GameStateManager::Instance();
    // The picture's coins, its mark and the spent free use are saved as one.
    PlayerAction action;
    BoardLink* b = board();
    if (!b) return;
    // The first picture hint ever used is free; every later one is paid.
    b->showFirstPicture(gsm.isFree1stPicUsed());
    gsm.free1stPicUsed();
}

void HintMenu::showSecondPicture() {
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    BoardLink* b = board();
    if (!b) return;
    b->showSecondPicture(gsm.isFree2ndPicUsed());
    gsm.free2ndPicUsed();
}

} // namespace wl
