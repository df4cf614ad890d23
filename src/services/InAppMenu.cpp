#include "services/InAppMenu.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/SocialLink.hpp"
#include "core/ZOQAlert.hpp"
#include "platform/Services.hpp"

namespace wl {

InAppMenu::InAppMenu() {
    declareParam("lblCoins", ParamKind::NodeName, false);
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("closeButtonCallback", [this] { closeButtonCallback(); });
    defineOperation("closeWithDelay", [this] { closeWithDelay(); });
    defineOperation("VideoButtonCallback", [this] { VideoButtonCallback(); });
    defineOperation("twitterButtonCallback", [this] { twitterButtonCallback(); });
}

InAppMenu::~InAppMenu() {
    // A share still under way reports to nobody once the menu is gone.
    if (SocialLink* social = directory().social()) social->forgetDelegate(this);
}

void InAppMenu::twitterButtonCallback() {
    if (!isShowing || GameStateManager::Instance().isTwitterSharedForCoins()) return;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    if (SocialLink* social = directory().social()) social->shareOnTwitter(this);
}

BoardLink* InAppMenu::board() const { return gameScene ? gameScene : directory().board(); }

void InAppMenu::takeReferences() { lblCoins_ = ref("lblCoins"); }

void InAppMenu::start() {
    resolveReferences();
    audioPlayer = services().audio;
}

void InAppMenu::refreshCoins() {
    GameStateManager& gsm = GameStateManager::Instance();
    if (Node* l = lblCoins_.get()) l->setText(std::to_string(gsm.getCoins()));
    // A bonus paid shows as done: the button does nothing more.
    const bool shared = gsm.isTwitterSharedForCoins();
    if (Node* n = object("inAppTwitterDone")) n->setActive(shared);
    if (Node* n = object("inAppTwitterTag")) n->setActive(!shared);
}

void InAppMenu::showWithAni() {
    resolveReferences();
    if (!audioPlayer) audioPlayer = services().audio;
    directory().advertising().hideBannerAds();
    refreshCoins();
    openPanel();
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    gameEvents().send(ScreenShown{AppMacros::ZOQ_SCREEN_INAPP});
}

void InAppMenu::closeButtonCallback() {
    // The close button, the back key and the timer after a video all end here, once.
    if (!isShowing) return;
    cancelInvoke("closeWithDelay");
    directory().advertising().showBannerAds();
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    if (BoardLink* b = board()) b->upDateCoinsOnScreen();
    closeWithAni();   // "HideAni" and the closing sound; isShowing goes false
}

void InAppMenu::VideoButtonCallback() {
    if (!isShowing) return;
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    Advertising& ads = directory().advertising();
    if (ads.isRewardedAdAvailable()) {
        ads.showRewardedVideo(board());
        invoke("closeWithDelay", kCloseAfterVideo, [this] { closeWithDelay(); });
        return;
    }
    ZOQAlert::showAlertWith("", AppMacros::TXT_NO_AD, AppMacros::OK, "");
}

void InAppMenu::taskDone(int32_t pTask, const std::string&) {
    GameStateManager& gsm = GameStateManager::Instance();
    bool (GameStateManager::*done)() const = nullptr;
    void (GameStateManager::*markDone)() = nullptr;
    int32_t coins = 0;
    switch (pTask) {
    case ZOQTaskTwitterShare:
        done = &GameStateManager::isTwitterSharedForCoins;
        markDone = &GameStateManager::setTwitterSharedForCoinsDone;
        coins = AppMacros::TWITTER_SHARE_BONUS;
        break;
    case ZOQTaskFeedback:
        done = &GameStateManager::isFeedbackSentForCoins;
        markDone = &GameStateManager::setFeedbackSentForCoinsDone;
        coins = AppMacros::FEEDBACK_SENT_BONUS;
        break;
    case ZOQTaskFacebookShareLink:
        done = &GameStateManager::isFbSharedForCoins;
        markDone = &GameStateManager::setFbSharedForCoinsDone;
        coins = AppMacros::FACEBOOK_SHARE_BONUS;
        break;
    default: return;
    }
    if ((gsm.*done)()) return;
    {
        // The coins and the mark that they were paid, in one save.
        PlayerAction action;
        gsm.addCoins(coins);
        (gsm.*markDone)();
    }
    refreshCoins();
    if (BoardLink* b = board()) b->upDateCoinsOnScreen();
}

} // namespace wl
