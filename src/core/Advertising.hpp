#pragma once
// Adverts as the board and the panels ask for them: one way in, through directory().advertising().
#include <functional>

namespace wl {

class BoardLink;

class Advertising {
public:
    virtual ~Advertising() = default;
    virtual void showAd() = 0;                 // an interstitial, when one is ready
    virtual void showBannerAds() = 0;
    virtual void hideBannerAds() = 0;
    virtual bool isRewardedAdAvailable() = 0;
    // The standard video: once it has paid, 15 coins, the congratulation alert and the
    // watched-a-video mark, all on the main thread; the board's coins are refreshed (the live
    // board's when refr is nullptr).
    virtual void showRewardedVideo(BoardLink* refr) = 0;
    // A bonus video: paid() runs on the main thread instead of the standard payout, at most once,
    // and only if this very video pays.
    virtual void showRewardedVideo(std::function<void()> paid) = 0;
};

// The game without an ad manager: no banner, no interstitial, and never a rewarded video, so the
// offers that need one are not shown.
class NoAdvertising : public Advertising {
public:
    void showAd() override {}
    void showBannerAds() override {}
    void hideBannerAds() override {}
    bool isRewardedAdAvailable() override { return false; }
    void showRewardedVideo(BoardLink*) override {}
    void showRewardedVideo(std::function<void()>) override {}
};

} // namespace wl
