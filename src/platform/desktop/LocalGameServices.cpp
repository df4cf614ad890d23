#include "platform/desktop/LocalGameServices.hpp"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

void deliver(std::function<void()> work) {
    if (MainThreadQueue* q = services().mainQueue) q->post(std::move(work));
    else work();
}

std::string nowIso() {
    Clock* c = services().clock;
    return c ? c->nowUtc().toIso8601() : "";
}

} // namespace

void LocalGameServices::signIn(std::function<void(bool ok)> done) {
    signedIn_ = true;
    if (done) deliver([done = std::move(done)] { done(true); });
}

std::map<std::string, std::string> LocalGameServices::unlocked() const {
    std::map<std::string, std::string> book;
    PreferenceStore* prefs = services().prefs;
    if (!prefs) return book;
    auto j = nlohmann::json::parse(prefs->getText(kBookKey), nullptr, false);
    if (!j.is_object()) return book;
    for (auto& [id, when] : j.items())
        if (when.is_string()) book[id] = when.get<std::string>();
    return book;
}

void LocalGameServices::reportAchievement(const std::string& achievementId, double percent,
                                          std::function<void(bool ok)> done) {
    PreferenceStore* prefs = services().prefs;
    bool ok = prefs && !achievementId.empty() && signedIn_;
    if (ok && percent >= 100.0) {
        auto book = unlocked();
        if (!book.count(achievementId)) {
            book[achievementId] = nowIso();
            prefs->setText(kBookKey, nlohmann::json(book).dump());
            // Inside a player action this joins its commit.
            ok = prefs->flush();
        }
    }
    if (done) deliver([done = std::move(done), ok] { done(ok); });
}

bool LocalGameServices::showAchievements() {
    if (!signedIn_ || !onShowAchievements) return false;
    onShowAchievements();
    return true;
}

bool LocalGameServices::showLeaderboards() {
    if (!signedIn_ || !onShowLeaderboards) return false;
    onShowLeaderboards();
    return true;
}

void LocalGameServices::requestReviewFlow(std::function<void(const std::string& error)> done) {
    const std::string error = onShowRatingPrompt ? "" : "ErrorRequestingFlow";
    if (done) deliver([done = std::move(done), error] { done(error); });
}

void LocalGameServices::launchReviewFlow(std::function<void(const std::string& error)> done) {
    PreferenceStore* prefs = services().prefs;
    Clock* clock = services().clock;
    if (!prefs || !clock || !onShowRatingPrompt) {
        if (done) deliver([done = std::move(done)] { done("ErrorLaunchingFlow"); });
        return;
    }
    const DateTime now = clock->nowUtc();
    if (auto last = parseIso8601(prefs->getText(kPromptKey))) {
        const double since = now.secondsSince(*last);
        // A prompt from the future (a clock set back) counts as just shown.
        if (since < kPromptIntervalSeconds) {
            logInfo("rating prompt: shown less than 30 days ago, not again");
            if (done) deliver([done = std::move(done)] { done(""); });
            return;
        }
    }
    auto finished = std::make_shared<std::function<void(const std::string&)>>(std::move(done));
    if (!onShowRatingPrompt([finished] {
            if (*finished) (*finished)("");
        })) {
        // Nothing was shown: the 30 days do not start.
        if (*finished) deliver([finished] { (*finished)("ErrorLaunchingFlow"); });
        return;
    }
    prefs->setText(kPromptKey, now.toIso8601());
    prefs->flush();
}

} // namespace wl
