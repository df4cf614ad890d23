#include "services/facebookHandler.hpp"

#include "core/AppMacros.hpp"
#include "core/GameStateManager.hpp"
#include "core/ZOQAlert.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "services/SocialManager.hpp"

namespace wl {

facebookHandler& facebookHandler::instance() {
    static facebookHandler* handler = new facebookHandler();   // lives for the whole run
    return *handler;
}

void facebookHandler::initializeOrActivate() {
    if (GameStateManager::Instance().isTesting) return;   // a test build never starts the client
    Social* social = services().social;
    if (!social) return;
    if (social->isInitialized()) {
        social->activateApp();
        return;
    }
    social->initialize([](bool ok) {
        if (!ok) return;
        if (Social* s = services().social) s->activateApp();
    });
}

void facebookHandler::start() { initializeOrActivate(); }

void facebookHandler::onResume() { initializeOrActivate(); }

void facebookHandler::shareOnFB(ZOQDelegate* pDelegate) {
    delegate_ = pDelegate;
    task_ = ZOQTaskFacebookShare;
    Social* social = services().social;
    if (!social) {
        if (delegate_) delegate_->taskNotDone(task_, "");
        return;
    }
    if (!social->isLoggedIn()) {
        social->logIn({"public_profile", "email"}, [this](const SocialResult& r) { loginResult(r); });
        return;
    }
    social->shareLink(SocialManager::instance().settings.storeLink, AppMacros::ZOQ_FB_LEVEL_UP_TITLE(),
                      AppMacros::ZOQ_FB_SHARE_DESCRIPTION(), SocialManager::instance().settings.bannerLink,
                      [this](const SocialResult& r) {
                          logInfo(std::string("shareLinkCancelled = ") + (r.cancelled ? "True" : "False"));
                          if (!r.cancelled && (!r.error || r.error->empty())) {
                              SocialManager::instance().reportFacebookShareUse();
                              AnalyticsManager::instance().LogFacebookShare();
                          }
                          if (!delegate_) return;
                          if (r.error || r.cancelled) delegate_->taskNotDone(task_, "");
                          else delegate_->taskDone(task_, "");
                      });
}

void facebookHandler::sharePhotoOnFb(const std::string& pFileName, const std::string& bytes, ZOQDelegate* pDelegate) {
    delegate_ = pDelegate;
    bytes_ = bytes;
    fileName_ = pFileName;
    Social* social = services().social;
    if (!social) {
        if (delegate_) delegate_->taskNotDone(ZOQTASKFBPhotoShare, "");
        return;
    }
    if (!social->canPublish()) {
        task_ = ZOQTASKFBPhotoShare;
        social->logIn({"publish_actions"}, [this](const SocialResult& r) { loginResult(r); });
        return;
    }
    social->postPhoto(fileName_, bytes_, AppMacros::ZOQ_FB_IMAGE_HELP_MESSAGE, [this](const SocialResult& r) {
        if (!delegate_) return;
        if (r.error && !r.cancelled) delegate_->taskNotDone(ZOQTASKFBPhotoShare, "");
        else delegate_->taskDone(ZOQTASKFBPhotoShare, "");
    });
}

void facebookHandler::loginResult(const SocialResult& result) {
    if (result.error || result.cancelled) {
        // The share is abandoned; its receiver is not told.
        ZOQAlert::showAlertWith(AppMacros::ERROR, result.error.value_or(""), AppMacros::OK, "");
        return;
    }
    if (task_ == ZOQTaskFacebookShare) shareOnFB(delegate_);
    else if (task_ == ZOQTASKFBPhotoShare) sharePhotoOnFb(fileName_, bytes_, delegate_);
}

AnalyticsEvent facebookHandler::LogEvent(const std::string& pLabel, std::map<std::string, std::string> parms) {
    GameStateManager& gsm = GameStateManager::Instance();
    System* sys = services().system;
    parms["Internet"] = sys && sys->isNetworkReachable() ? "1" : "0";
    if (gsm.isTesting) {
        parms["TestEvent"] = "1";
    } else {
        parms["TestEvent"] = "0";
        parms["ShowAds"] = gsm.shouldShowAds() ? "1" : "0";
    }
    AnalyticsEvent e{pLabel, std::move(parms)};
    for (char& c : e.name)
        if (c == '-') c = '_';
    if (Social* social = services().social) social->logAppEvent(e.name, e.params);
    return e;
}

} // namespace wl

