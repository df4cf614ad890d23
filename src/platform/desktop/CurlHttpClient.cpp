#include "CurlHttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

#ifndef WL_VERSION
#define WL_VERSION "0"
#endif

namespace wl {

namespace {

struct RequestState {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
    std::atomic<bool> answered{false};   // the worker is done: the answer is posted or dropped
};

class CurlRequest : public HttpRequest {
public:
    explicit CurlRequest(std::shared_ptr<RequestState> state) : state_(std::move(state)) {}
    ~CurlRequest() override { cancel(); }
    void cancel() override { state_->cancelled.store(true); }
    bool done() const override { return state_->finished.load() || state_->cancelled.load(); }

private:
    std::shared_ptr<RequestState> state_;
};

struct Transfer {
    RequestState* state = nullptr;
    std::string body;
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->state->cancelled.load()) return 0;
    if (t->body.size() + n > CurlHttpClient::kMaxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->state->cancelled.load() ? 1 : 0;
}

std::string describe(CURLcode code, const Transfer& t, const char* detail) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "timed out";
    case CURLE_COULDNT_CONNECT: return "could not connect";
    case CURLE_COULDNT_RESOLVE_HOST: return "could not resolve host";
    case CURLE_UNSUPPORTED_PROTOCOL: return "unsupported protocol";
    case CURLE_URL_MALFORMAT: return "malformed URL";
    case CURLE_ABORTED_BY_CALLBACK: return "cancelled";
    case CURLE_WRITE_ERROR:
        if (t.tooLarge) return "answer too large";
        break;
    default: break;
    }
    return detail && *detail ? std::string(detail) : std::string(curl_easy_strerror(code));
}

HttpResponse perform(const std::string& url, double timeoutSeconds, RequestState& state) {
    HttpResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "could not start the request";
        return r;
    }
    Transfer t;
    t.state = &state;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for time-outs
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // every encoding this libcurl decodes
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Wordlume/" WL_VERSION);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (timeoutSeconds > 0) {
        const long ms = std::max(1L, long(std::lround(timeoutSeconds * 1000.0)));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        r.ok = true;
        r.status = status;
        r.body = std::move(t.body);
    } else {
        r.error = describe(code, t, errorText);
    }
    curl_easy_cleanup(curl);
    return r;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) logError("http: libcurl could not be initialised");
    });
}

} // namespace

struct CurlHttpClient::Shared {
    std::mutex mutex;
    bool alive = true;
    std::vector<std::weak_ptr<RequestState>> open;  // for cancelling at destruction
};

namespace {

void runRequest(std::shared_ptr<CurlHttpClient::Shared> client, std::shared_ptr<RequestState> state,
                MainThreadQueue* queue, std::string url, double timeoutSeconds,
                std::shared_ptr<HttpClient::Callback> callback) {
    HttpClient::Callback done = std::move(*callback);
    callback.reset();
    HttpResponse response;
    if (!state->cancelled.load()) response = perform(url, timeoutSeconds, *state);
    {
        std::lock_guard<std::mutex> lock(client->mutex);
        if (client->alive) {
            // Posted even when cancelled, so that the callback (and what it holds) is destroyed on
            // the main thread; the posted work checks again and drops it.
            queue->post([state, done = std::move(done), response = std::move(response)] {
                if (state->cancelled.load()) return;
                state->finished.store(true);
                if (done) done(response);
            });
            state->answered.store(true);   // after posting: settle() then finds it in the queue
            return;
        }
    }
    // The client is gone (and may be its queue): drop the answer here.
    state->finished.store(true);
    state->answered.store(true);
}

} // namespace

CurlHttpClient::CurlHttpClient() : shared_(std::make_shared<Shared>()) { initCurlOnce(); }

CurlHttpClient::~CurlHttpClient() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->alive = false;
    for (auto& w : shared_->open)
        if (auto s = w.lock()) s->cancelled.store(true);
    shared_->open.clear();
}

bool CurlHttpClient::settle(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        bool open = false;
        {
            std::lock_guard<std::mutex> lock(shared_->mutex);
            for (auto& w : shared_->open)
                if (auto s = w.lock(); s && !s->answered.load() && !s->cancelled.load()) open = true;
        }
        if (!open) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::shared_ptr<HttpRequest> CurlHttpClient::get(const std::string& url, double timeoutSeconds, Callback done) {
    auto state = std::make_shared<RequestState>();
    auto handle = std::make_shared<CurlRequest>(state);
    MainThreadQueue* queue = services().mainQueue;
    if (!queue) {
        logError("http: no main-thread queue, the answer of " + url + " could not be delivered; not sent");
        state->finished.store(true);
        return handle;
    }
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        auto& open = shared_->open;
        open.erase(std::remove_if(open.begin(), open.end(), [](const auto& w) { return w.expired(); }), open.end());
        open.push_back(state);
    }
    // Held apart so that it is still here when the thread cannot be started.
    auto callback = std::make_shared<Callback>(std::move(done));
    try {
        std::thread(runRequest, shared_, state, queue, url, timeoutSeconds, callback).detach();
    } catch (const std::system_error& e) {
        logError(std::string("http: could not start a worker thread: ") + e.what());
        HttpResponse r;
        r.error = "could not start the request";
        queue->post([state, done = std::move(*callback), r] {
            if (state->cancelled.load()) return;
            state->finished.store(true);
            if (done) done(r);
        });
    }
    return handle;
}

} // namespace wl
