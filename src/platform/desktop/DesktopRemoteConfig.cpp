#include "DesktopRemoteConfig.hpp"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/MainThreadQueue.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace fs = std::filesystem;

namespace wl {

namespace {

// Runs the work later on the main thread; at once only when there is no queue at all.
void later(std::function<void()> work) {
    if (MainThreadQueue* q = services().mainQueue) {
        q->post(std::move(work));
    } else {
        logError("remote config: no main-thread queue, reporting at once");
        work();
    }
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

// A JSON object (of any members); anything else is not a usable configuration.
bool isJsonObject(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    return !j.is_discarded() && j.is_object();
}

// Writes beside the target and renames over it, so a crash leaves the old file or the new one.
bool writeAtomically(const std::string& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(::fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

} // namespace

DesktopRemoteConfig::DesktopRemoteConfig(std::string source, std::string dataDir, HttpClient* http)
    : source_(std::move(source)), dataDir_(std::move(dataDir)), http_(http) {}

DesktopRemoteConfig::DesktopRemoteConfig(const Settings& settings, HttpClient* http)
    : DesktopRemoteConfig(settings.remoteConfigSource, settings.dataDir, http) {}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    *alive_ = false;
    for (auto& r : pending_) r->cancel();
}

void DesktopRemoteConfig::initialize(std::function<void(bool ok)> done) {
    if (done) done(true);
}

void DesktopRemoteConfig::signInAnonymously(std::function<void(bool ok)> done) {
    signedIn_ = true;
    if (done) done(true);
}

std::string DesktopRemoteConfig::cachePath() const {
    return (fs::path(dataDir_.empty() ? "." : dataDir_) / kCacheFileName).string();
}

bool DesktopRemoteConfig::isUrl(const std::string& source) {
    auto startsWith = [&](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (source.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(source[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void DesktopRemoteConfig::fetch(std::function<void(const RemoteConfigResponse&)> done) {
    if (source_.empty()) {
        later([this, alive = alive_, done = std::move(done)] {
            if (*alive) finish("", "no remote-config source", done);
        });
        return;
    }
    if (isUrl(source_)) {
        if (!http_) {
            later([this, alive = alive_, done = std::move(done)] {
                if (*alive) finish("", "no HTTP client", done);
            });
            return;
        }
        // The HTTP client answers on the main thread, after this call.
        std::erase_if(pending_, [](const auto& r) { return r->done(); });
        pending_.push_back(http_->get(source_, kHttpTimeoutSeconds,
                              [this, alive = alive_, done = std::move(done)](const HttpResponse& r) {
                                  if (!*alive) return;
                                  if (r.success()) finish(r.body, "", done);
                                  else if (r.ok) finish("", "HTTP status " + std::to_string(r.status), done);
                                  else finish("", r.error, done);
                              }));
        return;
    }
    std::string text;
    std::string why;
    if (!readFile(source_, text)) {
        why = "cannot read " + source_;
        text.clear();
    }
    later([this, alive = alive_, text = std::move(text), why = std::move(why), done = std::move(done)] {
        if (*alive) finish(text, why, done);
    });
}

void DesktopRemoteConfig::finish(const std::string& freshText, const std::string& why, const Done& done) {
    RemoteConfigResponse response;
    if (why.empty() && isJsonObject(freshText)) {
        response.origin = RemoteConfigResponse::Remote;
        response.json = freshText;
        if (!writeAtomically(cachePath(), freshText))
            logWarning("remote config: could not keep the answer in " + cachePath());
    } else {
        const std::string reason = why.empty() ? "the answer is not a JSON object" : why;
        std::string cached;
        if (readFile(cachePath(), cached) && isJsonObject(cached)) {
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
