#include "platform/web/BrowserRemoteConfig.hpp"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

bool isJsonObject(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    return !j.is_discarded() && j.is_object();
}

bool isHttpUrl(const std::string& s) {
    auto startsWith = [&](const char* prefix) {
        for (size_t i = 0; prefix[i]; ++i)
            if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void later(std::function<void()> work) {
    if (MainThreadQueue* q = services().mainQueue) q->post(std::move(work));
    else work();
}

} // namespace

BrowserRemoteConfig::BrowserRemoteConfig(std::string source, HttpClient* http, std::unique_ptr<StorageSlot> cache)
    : source_(std::move(source)), http_(http), cache_(std::move(cache)) {}

BrowserRemoteConfig::~BrowserRemoteConfig() {
    *alive_ = false;
    for (auto& r : pending_) r->cancel();
}

void BrowserRemoteConfig::initialize(std::function<void(bool ok)> done) {
    if (done) done(true);
}

void BrowserRemoteConfig::signInAnonymously(std::function<void(bool ok)> done) {
    signedIn_ = true;
    if (done) done(true);
}

void BrowserRemoteConfig::fetch(std::function<void(const RemoteConfigResponse&)> done) {
    std::string why;
    if (source_.empty()) why = "no remote-config source";
    else if (!isHttpUrl(source_)) why = "the source is not an http or https address (a browser reads no files)";
    else if (!http_) why = "no HTTP client";
    if (!why.empty()) {
        later([this, alive = alive_, why, done = std::move(done)] {
            if (*alive) finish("", why, done);
        });
        return;
    }
    std::erase_if(pending_, [](const auto& r) { return r->done(); });
    pending_.push_back(http_->get(source_, kHttpTimeoutSeconds, [this, alive = alive_, done = std::move(done)](const HttpResponse& r) {
        if (!*alive) return;
        if (r.success()) finish(r.body, "", done);
        else if (r.ok) finish("", "HTTP status " + std::to_string(r.status), done);
        else finish("", r.error, done);
    }));
}

void BrowserRemoteConfig::finish(const std::string& freshText, const std::string& why, const Done& done) {
    RemoteConfigResponse response;
    if (why.empty() && isJsonObject(freshText)) {
        response.origin = RemoteConfigResponse::Remote;
        response.json = freshText;
        std::string whyNot;
        if (cache_ && !cache_->write(freshText, whyNot)) logWarning("remote config: could not keep the answer: " + whyNot);
    } else {
        const std::string reason = why.empty() ? "the answer is not a JSON object" : why;
        std::string cached, whyNot;
        if (cache_ && cache_->read(cached, whyNot) == StorageSlot::Read::Found && isJsonObject(cached)) {
            logInfo("remote config: no fresh settings (" + reason + "); using the cached ones");
            response.origin = RemoteConfigResponse::Cached;
            response.json = std::move(cached);
        } else {
            logInfo("remote config: no fresh settings (" + reason + ") and none cached; using defaults");
        }
    }
    if (done) done(response);
}

} // namespace wl
