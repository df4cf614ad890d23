#include "Standins.hpp"

#include "engine/MainThreadQueue.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

const char* const kNotAvailable = "not available";

// Later on the main thread when there is a queue (as a real service would answer), else now.
void deliver(std::function<void()> work) {
    if (!work) return;
    if (MainThreadQueue* q = services().mainQueue) {
        q->post(std::move(work));
    } else {
        work();
    }
}

void failBool(std::function<void(bool)> done) {
    if (done) deliver([done = std::move(done)] { done(false); });
}

void failWithError(std::function<void(bool, const std::string&)> done) {
    if (done) deliver([done = std::move(done)] { done(false, kNotAvailable); });
}

} // namespace

// ---- advertising
void UnavailableAds::initialize(std::function<void(bool ok)> done) {
    logInfo("ads: not available on this desktop build");
    failBool(std::move(done));
}

void UnavailableAds::load(AdKind, const std::string&, std::function<void(bool ok, const std::string& error)> done) {
    failWithError(std::move(done));
}

bool UnavailableAds::show(AdKind, AdEvents) {
    logInfo("ads: nothing to show, not available on this desktop build");
    return false;
}

// ---- local notifications
bool UnavailableNotifications::schedule(const LocalNotification& n) {
    logInfo("notifications: not available on this desktop build; not scheduled: " + n.title);
    return false;
}

} // namespace wl
