#pragma once
// The social network on a desktop. A link share opens the network's web share page in the
// browser, which needs no sign-in in the game, so the game counts as logged in for it and the
// share is done once the page was handed to the system (not done when the system could not open
// it). Posting a photo needs an account signed in with permission to publish, which this client
// cannot get: that login fails with a plain reason. Analytics events go to the local event log
// (events.jsonl), never to the network.
#include <memory>

#include "platform/OutsideServices.hpp"
#include "platform/desktop/EventLog.hpp"

namespace wl {

class DesktopSocial : public Social {
public:
    static inline const std::string kSharePage = "https://www.facebook.com/sharer/sharer.php";
    static inline const std::string kCannotPublish =
        "Posting a picture needs a Facebook account signed in with permission to publish, "
        "and this desktop game cannot sign in to Facebook.";

    explicit DesktopSocial(std::string dataFolder);

    bool isInitialized() override { return initialized_; }
    void initialize(std::function<void(bool ok)> done) override;
    void activateApp() override;
    bool isLoggedIn() override { return true; }
    bool canPublish() override { return false; }
    void logIn(const std::vector<std::string>& permissions, std::function<void(const SocialResult&)> done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   const std::string& pictureUrl, std::function<void(const SocialResult&)> done) override;
    void postPhoto(const std::string& fileName, const std::string& bytes, const std::string& message,
                   std::function<void(const SocialResult&)> done) override;
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>& params) override;

    EventLog& eventLog() { return log_; }
    int initializeCalls() const { return initializeCalls_; }

private:
    EventLog log_;
    bool initialized_ = false;
    int initializeCalls_ = 0;
};

} // namespace wl
