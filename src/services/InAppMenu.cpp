#include "services/InAppMenu.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQAlert.hpp"
#include "platform/Services.hpp"

namespace wl {

InAppMenu::InAppMenu() {
    declareParam("lblCoins", ParamKind::NodeName, false);
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("closeButtonCallback", [this] { closeButtonCallback(); });
    defineOperation("closeWithDelay", [this] { closeWithDelay(); });
    defineOperation("VideoButtonCallback", [this] { VideoButtonCallback(); });
}

BoardLink* InAppMenu::board() const { return gameScene ? gameScene : directory().board(); }

void InAppMenu::takeReferences() { lblCoins_ = ref("lblCoins"); }

void InAppMenu::start() {
    resolveReferences();
    audioPlayer = services().audio;
}

void InAppMenu::refreshCoins() {
    if (Node* l = lblCoins_.get()) l->setText(std::to_string(GameStateManager::Instance().getCoins()));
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
    int32_t coins = 0;
    {
        PlayerAction action;
        switch (pTask) {
        case kTwitterShare:
            if (gsm.isTwitterSharedForCoins()) return;
            coins = AppMacros::TWITTER_SHARE_BONUS;
            gsm.addCoins(coins);
            gsm.setTwitterSharedForCoinsDone();
            break;
        case kFeedback:
            if (gsm.isFeedbackSentForCoins()) return;
            coins = AppMacros::FEEDBACK_SENT_BONUS;
            gsm.addCoins(coins);
            gsm.setFeedbackSentForCoinsDone();
            break;
        case kFacebookShareLink:
            if (gsm.isFbSharedForCoins()) return;
            coins = AppMacros::FACEBOOK_SHARE_BONUS;
            gsm.addCoins(coins);
            gsm.setFbSharedForCoinsDone();
            break;
        default: return;
        }
    }
    refreshCoins();
    if (BoardLink* b = board()) b->upDateCoinsOnScreen();
}

} // namespace wl
