#pragma once
// HTTP GET through libcurl: one easy handle per request on its own detached worker thread; the
// answer is posted to the main thread (services().mainQueue, taken when get() is called).
//
// Cancelling the request, dropping its handle or destroying the client means the callback never
// runs. Nothing ever waits for a hung request: workers are detached, share their state through
// shared_ptr, and abort cancelled transfers from libcurl's progress callback. The main-thread
// queue must outlive the client.
#include <memory>
#include <string>

#include "platform/HttpClient.hpp"

namespace wl {

class CurlHttpClient : public HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 16u << 20;  // longer answers fail with "answer too large"

    CurlHttpClient();
    ~CurlHttpClient() override;  // cancels every request still open, without waiting
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    // http and https only (redirects too, at most 5). timeoutSeconds <= 0: no time-out.
    std::shared_ptr<HttpRequest> get(const std::string& url, double timeoutSeconds, Callback done) override;
    bool settle(double seconds) override;

    struct Shared;  // state shared with the workers

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace wl
