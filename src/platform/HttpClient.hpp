#pragma once
#include <functional>
#include <memory>
#include <string>

namespace wl {

struct HttpResponse {
    bool ok = false;          // a complete answer arrived (any status code)
    long status = 0;          // HTTP status code, 0 when no answer came
    std::string body;
    std::string error;        // what went wrong when !ok ("timed out", "could not connect", ...)
    bool success() const { return ok && status >= 200 && status < 300; }
};

// Cancels the request when dropped or when cancel() is called: its answer is then never delivered.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    virtual void cancel() = 0;
    virtual bool done() const = 0;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    // Starts a GET in the background; the callback runs later on the main thread, exactly once,
    // unless the returned handle was cancelled or destroyed first.
    virtual std::shared_ptr<HttpRequest> get(const std::string& url, double timeoutSeconds, Callback done) = 0;
    // For scripted runs only (the game never calls it): waits, blocking, up to `seconds` until
    // every request started so far has its answer on the way to the main thread, so that a script
    // sees answers from loopback in the same order each run. False when one is still open.
    virtual bool settle(double seconds) { (void)seconds; return true; }
};

} // namespace wl
