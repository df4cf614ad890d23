#pragma once
// HTTP GET through the browser's fetch(): the browser does the request, and its answer is posted
// to the main-thread queue (services().mainQueue, taken when get() is called), so the callback
// runs inside a frame like every answer of the game. The time-out covers the whole request,
// body included; when it passes the request is aborted and answers "timed out". Cancelling the
// request, dropping its handle or destroying the client aborts it, and the callback never runs.
//
// A request to another site needs that site's permission (CORS: an Access-Control-Allow-Origin
// header on its answer); without it the browser reports "could not connect".
#include <memory>
#include <string>

#include "platform/HttpClient.hpp"

namespace wl {

class FetchHttpClient : public HttpClient {
public:
    static constexpr size_t kMaxBodyBytes = 16u << 20;  // longer answers fail with "answer too large"

    FetchHttpClient();
    ~FetchHttpClient() override;  // aborts every request still open
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    // http and https only. timeoutSeconds <= 0: no time-out.
    std::shared_ptr<HttpRequest> get(const std::string& url, double timeoutSeconds, Callback done) override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
};

} // namespace wl
