#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 with a random port, for tests of HTTP clients: answers
// GET requests with scripted responses (one per request, in order, then the default), can hold
// requests without ever answering, and counts what it received. One connection per request.
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wl::test {

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;  // extra header lines
        bool neverAnswer = false;  // read the request, then keep the connection open and silent
        int delayMs = 0;           // wait before answering
    };

    LoopbackHttpServer();   // starts listening at once
    ~LoopbackHttpServer();  // stops and closes every connection
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;  // "http://127.0.0.1:PORT/path"

    void enqueue(Response r);            // answers the next request not yet answered
    void setDefault(Response r);         // answers when nothing is queued (default: 200, "{}")
    void setNeverAnswer(bool on);        // shorthand: every request is held from now on

    int requestCount() const { return requests_.load(); }
    std::vector<std::string> requestLines() const;  // "GET /path HTTP/1.1", in order

    // A port on 127.0.0.1 that nothing listens on (for "connection refused").
    static int unusedPort();

private:
    void run();
    void handle(int fd);
    Response next();

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    mutable std::mutex mutex_;
    std::deque<Response> queue_;
    Response default_;
    bool neverAnswer_ = false;
    std::vector<std::string> lines_;
    std::vector<int> held_;
    std::thread thread_;
};

} // namespace wl::test
