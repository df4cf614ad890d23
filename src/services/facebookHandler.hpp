#pragma once
// The game's one user of the social network's client: it starts the client (and marks the app
// active on every return to the foreground, outside test builds), shares the game's store link,
// posts a picture to the player's photos, and completes and sends every analytics event. It
// lives for the whole run, from before the first event; the composition root starts it once
// the loading screen has loaded the game.
#include <map>
#include <string>

#include "core/ZOQDelegate.hpp"
#include "platform/OutsideServices.hpp"
#include "services/AnalyticsManager.hpp"

namespace wl {

class facebookHandler {
public:
    static facebookHandler& instance();

    // Initialise-or-activate, unless this is a test build. start() once; onResume() on each
    // return to the foreground.
    void start();
    void onResume();

    // The store link, logging in first when needed; reports to pDelegate.
    void shareOnFB(ZOQDelegate* pDelegate);
    // A picture to the player's photos, logging in with permission to publish when needed.
    void sharePhotoOnFb(const std::string& pFileName, const std::string& bytes, ZOQDelegate* pDelegate);

    // Completes one event with the common parameters, sends it, and answers it as sent.
    AnalyticsEvent LogEvent(const std::string& pLabel, std::map<std::string, std::string> parms);
    void LogException(const std::string&) {}   // exceptions are not recorded anywhere

    void forgetDelegate(ZOQDelegate* pDelegate) {
        if (delegate_ == pDelegate) delegate_ = nullptr;
    }

    // The share in progress.
    ZOQDelegate* delegate() const { return delegate_; }
    int32_t task() const { return task_; }

private:
    facebookHandler() = default;
    void initializeOrActivate();
    void loginResult(const SocialResult& result);
    ZOQDelegate* delegate_ = nullptr;
    int32_t task_ = 0;
    std::string bytes_;
    std::string fileName_;
};

} // namespace wl
