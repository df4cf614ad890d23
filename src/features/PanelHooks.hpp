#pragma once
// The panels' calls into services that come with later work: advertising and analytics. Each is a
// slot that the service fills in when it exists; an empty slot makes the call do nothing (and no
// rewarded video is ever available), so each call stays in its place and order.
#include <functional>
#include <string>

namespace wl {

struct PanelHooks {
    // ---- advertising
    std::function<bool()> isRewardedAdAvailable;                              // AdManager.isRewardedAdAvailable
    std::function<void(std::function<void()> adShown)> showRewardedVideo;      // AdManager.showRewardedVideo(adShown)
    std::function<void()> hideBannerAds;                                      // AdManager.hideBannerAds
    std::function<void()> showBannerAds;                                      // AdManager.showBannerAds
    // ---- analytics
    std::function<void(const std::string& name)> logEvent;                    // AnalyticsManager.logEvent (no parameters)
    std::function<void()> LogQuestComUIShown;                                 // "UI_QC"
    std::function<void()> LogQuestCompCoinClaimed;                            // "QC_CLAIM"
};

// The one set of panel hooks of the game.
PanelHooks& panelHooks();

} // namespace wl
