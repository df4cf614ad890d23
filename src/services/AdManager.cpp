#include "services/AdManager.hpp"

#include <nlohmann/json.hpp>

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Embedded.hpp"
#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"
#include "services/AnalyticsManager.hpp"

namespace wl {

namespace {

std::unique_ptr<AdmobController>& sharedSlot() {
    static std::unique_ptr<AdmobController> c;
    return c;
}

// The ad network may answer on any thread: what it says reaches the game on the main thread.
void onMain(std::function<void()> work) {
    if (MainThreadQueue* q = services().mainQueue) q->post(std::move(work));
    else work();
}

AdUnits unitsFromData(bool testing) {
    AdUnits u;
    auto text = embedded::file("ads.json");
    if (!text) {
        logError("ads: data/ads.json is missing; no ad units");
        return u;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false, true);
    const char* set = testing ? "test" : "production";
    if (j.is_discarded() || !j.contains(set) || !j[set].is_object()) {
        logError(std::string("ads: data/ads.json has no \"") + set + "\" set of ad units");
        return u;
    }
    auto unit = [&](const char* k) { return j[set].value(k, std::string()); };
    u.interstitial = unit("interstitial");
    u.banner = unit("banner");
    u.rewarded = unit("rewarded");
    return u;
}

void report(AdNews what) { gameEvents().send(AdHappened{what}); }

} // namespace

// One rewarded video as it was shown: its bonus payout (when it is a bonus video) and whether
// it has paid. The network's paid and closed events of this video find it here, in any order.
struct AdmobController::Video {
    std::function<void()> bonusReward;
    bool paid = false;
    bool closed = false;
};

AdmobController& AdmobController::shared() {
    auto& c = sharedSlot();
    if (!c) c = std::make_unique<AdmobController>(services().ads, GameStateManager::Instance().isTesting);
    return *c;
}

void AdmobController::setShared(std::unique_ptr<AdmobController> c) { sharedSlot() = std::move(c); }

AdmobController::AdmobController(Ads* network, bool testing) : testing(testing), network_(network) {
    AdUnits u = unitsFromData(testing);
    adUnitId = u.interstitial;
    adBannerUnitId = u.banner;
    rewardedVideo = u.rewarded;
    logInfo(std::string("ads: using the ") + (testing ? "test" : "production") + " ad units");
}

AdmobController::~AdmobController() {
    *alive_ = false;
    if (!network_) return;
    if (admobIntestitial) network_->destroy(AdKind::Interstitial);
    if (bannerAd) network_->destroy(AdKind::Banner);
}

void AdmobController::loadAds() {
    if (!network_) return;
    std::weak_ptr<bool> alive = alive_;
    network_->initialize([this, alive](bool ok) {
        onMain([this, alive, ok] {
            if (alive.expired()) return;
            if (!ok) logInfo("ads: the ad network did not start");
            if (admobIntestitial) {
                network_->destroy(AdKind::Interstitial);
                admobIntestitial = false;
            }
            bannerAd = false;
            loadFreeAd();
            loadRewardedAd();
            isAdsInitialized = true;
            // The board asked for its banner while the network was still starting.
            if (bannerWanted_) showBannerAds();
        });
    });
}

void AdmobController::loadOne(AdKind kind, const std::string& unit, bool AdmobController::*held, const char* failure) {
    if (!network_) return;
    std::weak_ptr<bool> alive = alive_;
    network_->load(kind, unit, [this, alive, held, failure](bool ok, const std::string& error) {
        onMain([this, alive, held, failure, ok, error] {
            if (alive.expired()) return;
            if (!ok) {
                AnalyticsManager::instance().LogException(failure + error);
                return;
            }
            this->*held = true;
        });
    });
}

void AdmobController::loadFreeAd() {
    loadOne(AdKind::Interstitial, adUnitId, &AdmobController::admobIntestitial,
            "Intersitial ad failed to load an ad with error : ");
}

void AdmobController::loadRewardedAd() {
    loadOne(AdKind::Rewarded, rewardedVideo, &AdmobController::rVideoAd, "Rewarded ad failed to load an ad with error : ");
}

void AdmobController::showBannerAds() {
    bannerWanted_ = true;
    if (!isAdsInitialized || !network_) return;
    if (bannerAd) {
        network_->setBannerVisible(true);
        return;
    }
    bannerAd = true;
    std::weak_ptr<bool> alive = alive_;
    network_->load(AdKind::Banner, adBannerUnitId, [this, alive](bool ok, const std::string& error) {
        if (ok) return;
        onMain([this, alive, error] {
            if (!alive.expired()) BannerAd_OnBannerAdLoadFailed(error);
        });
    });
}

void AdmobController::BannerAd_OnBannerAdLoadFailed(const std::string& error) {
    AnalyticsManager::instance().LogException("Banner ad failed to load an ad with error : " + error);
}

void AdmobController::hideBannerAds() {
    bannerWanted_ = false;
    if (isAdsInitialized && bannerAd && network_) network_->setBannerVisible(false);
}

bool AdmobController::shouldShowAd() {
    if (!isAdsInitialized || !admobIntestitial || !network_ || !network_->canShow(AdKind::Interstitial)) return false;
    std::weak_ptr<bool> alive = alive_;
    auto over = [this, alive] {
        onMain([this, alive] {
            if (alive.expired()) return;
            showBannerAds();
            loadFreeAd();
        });
    };
    AdEvents events;
    events.onClosed = over;
    events.onFailedToShow = over;
    hideBannerAds();
    if (!network_->show(AdKind::Interstitial, std::move(events))) return false;
    PlayerAction action;
    GameStateManager& gsm = GameStateManager::Instance();
    gsm.setFreeAdCount(gsm.freeAdCount() + 1);
    return true;
}

bool AdmobController::isRewardedAdReady() {
    return isAdsInitialized && rVideoAd && network_ && network_->canShow(AdKind::Rewarded);
}

bool AdmobController::showRewardedVideo(std::function<void()> videoComp) {
    if (!rVideoAd || !network_ || !network_->canShow(AdKind::Rewarded)) return false;
    auto video = std::make_shared<Video>();
    if (videoComp) {
        video->bonusReward = std::move(videoComp);
        report(AdNews::BonusVideoShown);
    }
    hideBannerAds();
    std::weak_ptr<bool> alive = alive_;
    AdEvents events;
    events.onPaid = [this, alive, video](double, const std::string&) {
        onMain([this, alive, video] {
            if (!alive.expired()) HandleRewardBasedVideoRewarded(video);
        });
    };
    events.onClosed = [this, alive, video] {
        onMain([this, alive, video] {
            if (!alive.expired()) RVideoAd_OnAdFullScreenContentClosed(video);
        });
    };
    events.onFailedToShow = events.onClosed;
    if (!network_->show(AdKind::Rewarded, std::move(events))) return false;
    // The shown video is used up: the next one is loaded when this one closes.
    rVideoAd = false;
    return true;
}

void AdmobController::HandleRewardBasedVideoRewarded(const std::shared_ptr<Video>& video) {
    // One payout per video, whatever the order of its paid and closed events.
    if (video->paid) return;
    video->paid = true;
    if (video->bonusReward) {
        auto bonus = std::move(video->bonusReward);
        video->bonusReward = nullptr;
        bonus();
        return;
    }
    AdManager::instance().adCompletedShowing();
}

// A bonus stays with its own video: a paid event that comes after the close still runs it, and
// no later video can, so a bonus video closed unpaid never pays a later one's coins away.
void AdmobController::RVideoAd_OnAdFullScreenContentClosed(const std::shared_ptr<Video>& video) {
    if (video->closed) return;
    video->closed = true;
    showBannerAds();
    loadRewardedAd();
}

// ---- AdManager

AdManager& AdManager::instance() {
    static AdManager m;
    return m;
}

void AdManager::preLoadAds() { AdmobController::shared().loadAds(); }

void AdManager::showAd() {
    if (!GameStateManager::Instance().shouldShowAds()) return;
    report(AdNews::Requested);
    report(AdmobController::shared().shouldShowAd() ? AdNews::Shown : AdNews::NoneReady);
}

void AdManager::showBannerAds() {
    if (GameStateManager::Instance().shouldShowAds()) AdmobController::shared().showBannerAds();
}

void AdManager::hideBannerAds() { AdmobController::shared().hideBannerAds(); }

bool AdManager::isRewardedAdAvailable() { return AdmobController::shared().isRewardedAdReady(); }

void AdManager::showRewardedVideo(BoardLink* refr) {
    mainScene = refr;
    report(AdNews::RewardedRequested);
    report(AdmobController::shared().showRewardedVideo(nullptr) ? AdNews::RewardedShown : AdNews::NoRewardedReady);
}

void AdManager::showRewardedVideo(std::function<void()> adShown) {
    report(AdNews::RewardedRequested);
    if (!adShown) adShown = [] {};
    report(AdmobController::shared().showRewardedVideo(std::move(adShown)) ? AdNews::RewardedShown
                                                                             : AdNews::NoRewardedReady);
}

void AdManager::adCompletedShowing() {
    {
        PlayerAction action;
        GameStateManager& gsm = GameStateManager::Instance();
        gsm.addCoins(AppMacros::VIDEO_AD_COINS);
        gsm.setVideoAdWatched(true);
    }
    // The board that asked may have closed since; the one on the screen now shows the coins.
    if (BoardLink* b = directory().board()) b->upDateCoinsOnScreen();
    gameEvents().send(RewardedVideoPaid{});
    ZOQAlert::showAlertWith(AppMacros::TXT_CONGRACTS, AppMacros::TXT_CONGRACTS_MSG, AppMacros::OK, "");
}

// ---- AppTrackingManger

void AppTrackingManger::start() {
    // Portrait is the only orientation the game has.
    if (started_) return;
    started_ = true;
    AdManager::instance().preLoadAds();
}

} // namespace wl
