#pragma once
// The game's wiring as the tests see it: a recording stand-in for the adverts, and the
// composition root run once for the whole test binary (GameWiring.cpp).
#include <functional>
#include <string>
#include <vector>

#include "core/Advertising.hpp"

namespace wl::test {

// Adverts that record what was asked; a test decides whether a rewarded video is available and
// keeps the payout of the one shown.
class RecordingAdvertising : public Advertising {
public:
    void showAd() override { log("showAd"); }
    void showBannerAds() override { log("showBannerAds", true); }
    void hideBannerAds() override { log("hideBannerAds", true); }
    bool isRewardedAdAvailable() override { return rewardedAvailable; }
    void showRewardedVideo(BoardLink*) override { log("showRewardedVideo(standard)"); }
    void showRewardedVideo(std::function<void()> paid) override {
        log("showRewardedVideo");
        payout = std::move(paid);
    }
    int count(const std::string& call) const;

    bool rewardedAvailable = false;
    std::function<void()> payout;                  // of the last rewarded video shown
    std::vector<std::string> calls;
    std::vector<std::string>* alsoInto = nullptr;  // a test's own log of the banner calls, in order

private:
    void log(const std::string& c, bool banner = false) {
        calls.push_back(c);
        if (banner && alsoInto) alsoInto->push_back(c);
    }
};

// How often the board named that command of a panel or service not built yet.
int notBuiltYetCount(const std::string& command);

} // namespace wl::test
