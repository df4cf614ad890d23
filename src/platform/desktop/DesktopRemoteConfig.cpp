#include "DesktopRemoteConfig.hpp"

#include <cctype>
#include <chrono>
#include <filesystem>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/MainThreadQueue.hpp"
#include "engine/Log.hpp"
#include "platform/FileAccess.hpp"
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

// A JSON object (of any members); anything else is not a usable configuration.
bool isJsonObject(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    return !j.is_discarded() && j.is_object();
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
    // A file is read off the main thread. An ordinary file is read at once, and the answer is
    // reported at the next frame as before; a slow read goes on without holding up the frame
    // and is given up on after the same time-out as an HTTP request.
    MainThreadQueue* queue = services().mainQueue;
    if (!queue) {
        later([this, alive = alive_, done = std::move(done)] {
            if (*alive) finish("", "no main-thread queue", done);
        });
        return;
    }
    struct FileRead {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        std::string text, why;
    };
    auto job = std::make_shared<FileRead>();
    std::thread([job, source = source_] {
        std::string text, why;
        if (!readRegularFile(source, kMaxFileBytes, text, why)) text.clear();
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            job->text = std::move(text);
            job->why = std::move(why);
            job->done = true;
        }
        job->cv.notify_all();
    }).detach();
    auto report = [this, alive = alive_, queue, done = std::move(done)](std::string text, std::string why) mutable {
        queue->post([this, alive, text = std::move(text), why = std::move(why), done = std::move(done)] {
            if (*alive) finish(text, why, done);
        });
    };
    {
        std::unique_lock<std::mutex> lock(job->mutex);
        if (job->cv.wait_for(lock, std::chrono::duration<double>(kFileQuickWaitSeconds), [&] { return job->done; })) {
            report(std::move(job->text), std::move(job->why));
            return;
        }
    }
    std::thread([job, report = std::move(report), source = source_]() mutable {
        std::unique_lock<std::mutex> lock(job->mutex);
        const auto rest = std::chrono::duration<double>(kHttpTimeoutSeconds - kFileQuickWaitSeconds);
        if (job->cv.wait_for(lock, rest, [&] { return job->done; })) report(std::move(job->text), std::move(job->why));
        else report("", "reading " + source + " took longer than " + std::to_string(int(kHttpTimeoutSeconds)) + " s");
    }).detach();
}

void DesktopRemoteConfig::finish(const std::string& freshText, const std::string& why, const Done& done) {
    RemoteConfigResponse response;
    if (why.empty() && isJsonObject(freshText)) {
        response.origin = RemoteConfigResponse::Remote;
        response.json = freshText;
        std::error_code ec;
        fs::create_directories(fs::path(cachePath()).parent_path(), ec);
        std::string whyNot;
        if (!writeFileAtomically(cachePath(), freshText, whyNot))
            logWarning("remote config: could not keep the answer: " + whyNot);
    } else {
        const std::string reason = why.empty() ? "the answer is not a JSON object" : why;
        std::string cached;
        std::string whyNot;
        if (readRegularFile(cachePath(), kMaxFileBytes, cached, whyNot) && isJsonObject(cached)) {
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
