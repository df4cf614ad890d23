#ifdef __EMSCRIPTEN__
#include "platform/web/FetchHttpClient.hpp"

#include <emscripten.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <map>

#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"
#include "platform/web/BrowserJs.hpp"

namespace wl {

namespace {

struct Fetch {
    int id = 0;
    HttpClient::Callback done;
    MainThreadQueue* queue = nullptr;
    std::string body;
    bool finished = false;    // answered or given up
    bool cancelled = false;
};

// The requests the browser is working on, by id (the browser knows only the id).
std::map<int, std::shared_ptr<Fetch>>& open() {
    static std::map<int, std::shared_ptr<Fetch>> requests;
    return requests;
}

int nextId() {
    static int id = 0;
    return ++id;
}

bool isHttpUrl(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        for (size_t i = 0; prefix[i]; ++i)
            if (i >= url.size() || std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

void deliver(const std::shared_ptr<Fetch>& f, HttpResponse response) {
    f->finished = true;
    auto run = [f, response = std::move(response)] {
        // Taken out first: the callback may drop its handle, which cancels and clears f->done.
        HttpClient::Callback done = std::move(f->done);
        f->done = nullptr;
        if (!f->cancelled && done) done(response);
    };
    if (f->queue) f->queue->post(std::move(run));
    else run();
}

class FetchRequest : public HttpRequest {
public:
    explicit FetchRequest(std::shared_ptr<Fetch> f) : f_(std::move(f)) {}
    ~FetchRequest() override { cancel(); }
    void cancel() override {
        if (f_->cancelled) return;
        f_->cancelled = true;
        f_->done = nullptr;
        if (open().erase(f_->id)) browser::fetchAbort(f_->id);
    }
    bool done() const override { return f_->finished || f_->cancelled; }

private:
    std::shared_ptr<Fetch> f_;
};

} // namespace

// The browser's answers. error: 0 an answer came, 1 timed out, 2 no connection, 3 too large.
extern "C" EMSCRIPTEN_KEEPALIVE char* wl_web_http_buffer(int id, int length) {
    auto it = open().find(id);
    if (it == open().end() || length < 0 || size_t(length) > FetchHttpClient::kMaxBodyBytes) return nullptr;
    it->second->body.assign(size_t(length), '\0');
    return it->second->body.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void wl_web_http_done(int id, int status, int error) {
    auto it = open().find(id);
    if (it == open().end()) return;
    std::shared_ptr<Fetch> f = it->second;
    open().erase(it);
    HttpResponse r;
    if (error == 0) {
        r.ok = true;
        r.status = status;
        r.body = std::move(f->body);
    } else {
        r.error = error == 1 ? "timed out" : error == 3 ? "answer too large" : "could not connect";
    }
    deliver(f, std::move(r));
}

struct FetchHttpClient::Shared {
    std::vector<std::weak_ptr<Fetch>> requests;
};

FetchHttpClient::FetchHttpClient() : shared_(std::make_shared<Shared>()) {}

FetchHttpClient::~FetchHttpClient() {
    for (auto& w : shared_->requests)
        if (auto f = w.lock()) {
            f->cancelled = true;
            f->done = nullptr;
            if (open().erase(f->id)) browser::fetchAbort(f->id);
        }
}

std::shared_ptr<HttpRequest> FetchHttpClient::get(const std::string& url, double timeoutSeconds, Callback done) {
    auto f = std::make_shared<Fetch>();
    f->id = nextId();
    f->done = std::move(done);
    f->queue = services().mainQueue;
    std::erase_if(shared_->requests, [](const auto& w) { return w.expired(); });
    shared_->requests.push_back(f);
    auto handle = std::make_shared<FetchRequest>(f);
    if (!isHttpUrl(url)) {
        logWarning("http: not an http or https address: " + clipForLog(url));
        HttpResponse r;
        r.error = "not an http or https address";
        deliver(f, std::move(r));
        return handle;
    }
    int timeoutMs = 0;
    if (timeoutSeconds > 0 && std::isfinite(timeoutSeconds))
        timeoutMs = int(std::min(timeoutSeconds * 1000.0, double(std::numeric_limits<int>::max())));
    open()[f->id] = f;
    browser::fetchStart(f->id, url, timeoutMs);
    return handle;
}

} // namespace wl
#endif
