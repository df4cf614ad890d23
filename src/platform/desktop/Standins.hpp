#pragma once
// Desktop stand-ins for the outside services that this build does not have (adverts, local
// notifications). Each says honestly that it is not available: nothing is loaded, nothing is
// scheduled, and every request reports failure. Callbacks are delivered later on the main thread
// (services().mainQueue), or at once when no queue is set. Later issues replace these.
#include "platform/OutsideServices.hpp"

namespace wl {

class UnavailableAds : public Ads {
public:
    void initialize(std::function<void(bool ok)> done) override;
    void load(AdKind kind, const std::string& adUnitId,
              std::function<void(bool ok, const std::string& error)> done) override;
    bool isLoaded(AdKind) override { return false; }
    bool canShow(AdKind) override { return false; }
    bool show(AdKind kind, AdEvents events) override;
    void destroy(AdKind) override {}
    void setBannerVisible(bool) override {}
};

class UnavailableNotifications : public Notifications {
public:
    void registerChannel(const std::string&, const std::string&, const std::string&) override {}
    bool schedule(const LocalNotification& n) override;
    void cancelAll() override {}
    void cancelAllDisplayed() override {}
    void cancelAllScheduled() override {}
    std::vector<LocalNotification> scheduled() override { return {}; }
    std::optional<std::string> launchIntentData() override { return std::nullopt; }
    void setReceivedHandler(std::function<void(const std::string&)>) override {}
};

} // namespace wl
