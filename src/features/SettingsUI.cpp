/*
 * Connects the settings panel's buttons to the game. The constructor registers each handler as a
 * named operation, and the handlers change the sound setting or pass the work to the social and
 * daily-reward objects found through directory(), doing nothing further when those are null.
 * Opening shows the promotion node and hides the banner adverts, and closing reverses both. Share
 * and mail calls pass this object along as the delegate, so their results arrive later in
 * taskDone(), which works whether or not the panel is still showing.
 */
#include "features/SettingsUI.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"

namespace wl {

SettingsUI::SettingsUI() {
    // A layout may omit any of these nodes, which is why later code tests each pointer from get()
    // before using it.
    for (const char* field : {"soundBtn", "soundLabel", "twSharedImg", "fbSharedImg", "feedbackSharedImg", "promoAd"})
        declareParam(field, ParamKind::NodeName, false);
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("closeButton", [this] { closeButton(); });
    defineOperation("soundButtonClicked", [this] { soundButtonClicked(); });
    defineOperation("facebookButtonClicked", [this] { facebookButtonClicked(); });
    defineOperation("twitterButtonClicked", [this] { twitterButtonClicked(); });
    defineOperation("emailButtonClicked", [this] { emailButtonClicked(); });
    defineOperation("dailyRewardButtonClicked", [this] { dailyRewardButtonClicked(); });
    defineOperation("leaderboardButtonClicked", [this] { leaderboardButtonClicked(); });
    defineOperation("acheivementButtonClicked", [this] { acheivementButtonClicked(); });
}

// A board given through setGameScene() wins over the directory's. The result can be null, so
// callers test it.
BoardLink* SettingsUI::board() const { return gameScene ? gameScene : directory().board(); }

void SettingsUI::takeReferences() {
    soundBtn = ref("soundBtn");
    soundLabel = ref("soundLabel");
    twSharedImg = ref("twSharedImg");
    fbSharedImg = ref("fbSharedImg");
    feedbackSharedImg = ref("feedbackSharedImg");
    promoAd = ref("promoAd");
}

void SettingsUI::start() {
    resolveReferences();
    // The sound button shows the player's setting from the first opening on.
    updateSound();
}

void SettingsUI::showWithAni() {
    // Resolving here as well as in start() means that opening the panel does not depend on start()
    // having run.
    resolveReferences();
    if (Node* p = promoAd.get()) {
        p->show();
        if (PromotionBanner* banner = p->findBehaviour<PromotionBanner>()) banner->bannerShown();
    }
    directory().advertising().hideBannerAds();
    updateSound();
    openPanel();
    for (NodeRef* badge : {&twSharedImg, &fbSharedImg, &feedbackSharedImg})
        if (Node* b = badge->get()) b->hide();
    playSound(AppMacros::ZOQ_SOUND_WINDOW_APPEAR);
    gameEvents().send(ScreenShown{AppMacros::ZOQ_SCREEN_SETTINGS});
}

void SettingsUI::closeButton() {
    resolveReferences();
    // A second tap while the panel closes does nothing more.
    if (!isShowing) return;
    if (Node* p = promoAd.get()) p->hide();
    // Undoes the hideBannerAds() call made on opening. It sits behind the isShowing test, so a
    // repeated close does not ask for the banners again.
    directory().advertising().showBannerAds();
    playSound(AppMacros::ZOQ_SOUND_BTN_CLICK);
    closeWithAni();
}

void SettingsUI::soundButtonClicked() {
    GameStateManager& gsm = GameStateManager::Instance();
    {
        // The inner block ends the PlayerAction before updateSound() reads the setting back.
        PlayerAction action;
        gsm.setSoundMute(!gsm.isSoundMute());
    }
    updateSound();
}

void SettingsUI::updateSound() {
    bool muted = GameStateManager::Instance().isSoundMute();
    if (Node* b = soundBtn.get()) b->setSprite(muted ? "soundOff" : "soundOn");
    // Said in words too, so the state never rests on the picture's colour alone.
    if (Node* l = soundLabel.get()) l->setText(muted ? "Sound: Off" : "Sound: On");
}

void SettingsUI::facebookButtonClicked() {
    // Closing first does not lose the answer, because taskDone() never checks isShowing. The mail
    // button, by contrast, leaves the panel open.
    closeButton();
    if (SocialLink* social = directory().social()) social->shareOnFacebook(this);
}

void SettingsUI::twitterButtonClicked() {
    closeButton();
    if (SocialLink* social = directory().social()) social->shareOnTwitter(this);
}

void SettingsUI::emailButtonClicked() {
    if (SocialLink* social = directory().social()) social->sendEmail(this);
}

void SettingsUI::dailyRewardButtonClicked() {
    closeButton();
    if (DailyRewardPanel* rewards = directory().dailyRewards()) rewards->showUIWithAnimation(true);
}

void SettingsUI::leaderboardButtonClicked() {
    if (SocialLink* social = directory().social()) social->showLeaderBoard();
}

void SettingsUI::acheivementButtonClicked() {
    if (SocialLink* social = directory().social()) social->showAcheivementBoard();
}

// The share and mail calls hand out a bare pointer to this object, so it has to be withdrawn
// before the object dies.
SettingsUI::~SettingsUI() {
    // A share still under way reports to nobody once the panel is gone.
    if (SocialLink* social = directory().social()) social->forgetDelegate(this);
}

void SettingsUI::taskDone(int32_t pTask, const std::string&) {
    resolveReferences();
    GameStateManager& gsm = GameStateManager::Instance();
    PlayerAction action;
    // The first share (or e-mail) of its kind marks the task that its quest pays for, and the
    // quest list opens after the next level; a later one changes nothing.
    auto mark = [&](NodeRef& badge, bool done, void (GameStateManager::*setDone)()) {
        // The badge is hidden on repeats too. On a first Facebook share done is false, so the
        // badge goes, the flag is set and the event is sent; on a second share done is true and
        // only the hiding happens.
        if (Node* b = badge.get()) b->hide();
        if (done) return;
        (gsm.*setDone)();
        gameEvents().send(QuestBecameClaimable{});
    };
    switch (pTask) {
    case ZOQTaskFacebookShare: mark(fbSharedImg, gsm.isFbSharedForCoins(), &GameStateManager::setFbSharedForCoinsDone); break;
    case ZOQTaskTwitterShare: mark(twSharedImg, gsm.isTwitterSharedForCoins(), &GameStateManager::setTwitterSharedForCoinsDone); break;
    case ZOQTaskFeedback: mark(feedbackSharedImg, gsm.isFeedbackSentForCoins(), &GameStateManager::setFeedbackSentForCoinsDone); break;
    // An unknown task marks nothing, yet the coin display below is still refreshed.
    default: break;
    }
    if (BoardLink* b = board()) b->upDateCoinsOnScreen();
}

} // namespace wl
