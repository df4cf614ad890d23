#include "platform/desktop/DesktopSocial.hpp"

#include <algorithm>

#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"
#include "platform/UrlEncoding.hpp"

namespace wl {

namespace {

// Later on the main thread when there is a queue (as the real client answers), else now.
void deliver(std::function<void()> work) {
    if (MainThreadQueue* q = services().mainQueue) q->post(std::move(work));
    else work();
}

void answer(std::function<void(const SocialResult&)> done, SocialResult r) {
    if (done) deliver([done = std::move(done), r = std::move(r)] { done(r); });
}

} // namespace

DesktopSocial::DesktopSocial(std::string dataFolder) : log_(std::move(dataFolder)) {}

void DesktopSocial::initialize(std::function<void(bool ok)> done) {
    ++initializeCalls_;
    initialized_ = true;
    if (done) deliver([done = std::move(done)] { done(true); });
}

void DesktopSocial::activateApp() { logInfo("social network: app active"); }

void DesktopSocial::logIn(const std::vector<std::string>& permissions, std::function<void(const SocialResult&)> done) {
    if (std::find(permissions.begin(), permissions.end(), "publish_actions") != permissions.end()) {
        answer(std::move(done), SocialResult{kCannotPublish, false});
        return;
    }
    answer(std::move(done), SocialResult{});   // the web share page needs no account
}

void DesktopSocial::shareLink(const std::string& url, const std::string&, const std::string&, const std::string&,
                              std::function<void(const SocialResult&)> done) {
    // The web share page takes the link alone; it shows the page's own title and picture.
    System* sys = services().system;
    const bool opened = sys && sys->openUrl(kSharePage + "?u=" + formEncode(url));
    answer(std::move(done), opened ? SocialResult{} : SocialResult{"The share page could not be opened.", false});
}

void DesktopSocial::postPhoto(const std::string&, const std::string&, const std::string&,
                              std::function<void(const SocialResult&)> done) {
    answer(std::move(done), SocialResult{kCannotPublish, false});
}

void DesktopSocial::logAppEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    Clock* clock = services().clock;
    log_.append(clock ? clock->nowUtc().toIso8601() : "", name, params);
}

} // namespace wl
