#pragma once
// Advertising: the banner at the bottom of the board, interstitials between moments of play and
// rewarded videos that pay coins.
//
// AdmobController owns the ad network's three slots (services().ads): it starts the network once
// per launch, loads, shows and reloads, and hears the network's events. The network may answer
// on any thread: every answer is posted to the main thread before it touches the game.
// AdManager is what the board and the panels call, through directory().advertising(): it applies
// the game's rules (ads for this player or not, the analytics events, the standard payout).
// AppTrackingManger, on the loading screen, starts the ad system once per launch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Advertising.hpp"
#include "engine/Behaviour.hpp"
#include "platform/OutsideServices.hpp"

namespace wl {

class BoardLink;

struct AdUnits {
    std::string interstitial, banner, rewarded;
};

class AdmobController {
public:
    // The process-wide controller, made on first use.
    static AdmobController& shared();
    // A controller over that network, with the ad units of the test set or the production set
    // (data/ads.json), chosen now for good.
    AdmobController(Ads* network, bool testing);
    ~AdmobController();

    void preLoadAds() { loadAds(); }
    // Starts the network, then loads one interstitial and one rewarded video.
    void loadAds();
    void loadFreeAd();
    void loadRewardedAd();
    void showBannerAds();
    void hideBannerAds();
    // Shows the interstitial when one is ready; true when shown (the wallet then counts one more).
    bool shouldShowAd();
    // Shows the rewarded video when one is ready; true when shown. videoComp, when given, is this
    // video's bonus payout instead of the standard one.
    bool showRewardedVideo(std::function<void()> videoComp);
    bool isRewardedAdReady();

    bool isAdsInitialized = false;
    bool admobIntestitial = false;        // an interstitial is held
    bool bannerAd = false;                // the banner exists
    bool rVideoAd = false;                // a rewarded video is held
    std::string adUnitId, adBannerUnitId, rewardedVideo;
    bool testing = false;

    // Replaces the shared controller (tests; nullptr: made again on next use).
    static void setShared(std::unique_ptr<AdmobController> c);

private:
    struct Video;
    // Loads one advert of that kind; on the main thread its answer sets `held`, or logs the
    // error after `failure` (when the controller still lives).
    void loadOne(AdKind kind, const std::string& unit, bool AdmobController::*held, const char* failure);
    void HandleRewardBasedVideoRewarded(const std::shared_ptr<Video>& video);
    void RVideoAd_OnAdFullScreenContentClosed(const std::shared_ptr<Video>& video);
    void BannerAd_OnBannerAdLoadFailed(const std::string& error);
    Ads* network_;
    bool bannerWanted_ = false;          // shown last (or asked for before the network started)
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class AdManager : public Advertising {
public:
    static AdManager& instance();

    void preLoadAds();
    void showAd() override;
    void showBannerAds() override;
    void hideBannerAds() override;
    bool isRewardedAdAvailable() override;
    void showRewardedVideo(BoardLink* refr) override;
    void showRewardedVideo(std::function<void()> adShown) override;
    // The standard payout, on the main thread as one saved action: 15 coins, the watched-a-video
    // mark, the board's coins, the free-coins achievement, the congratulation alert.
    void adCompletedShowing();

    BoardLink* mainScene = nullptr;     // whose coins are refreshed; the live board when none

private:
    AdManager() = default;
};

// The loading screen's component that starts the ad system, once per launch.
class AppTrackingManger : public Behaviour {
public:
    std::string className() const override { return "AppTrackingManger"; }
    void start() override;
    static void resetForTests() { started_ = false; }

private:
    static inline bool started_ = false;
};

} // namespace wl
