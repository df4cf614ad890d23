#include "support/LoopbackHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace wl::test {

namespace {

const char* reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += size_t(n);
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    default_.body = "{}";
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: bind/listen failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
    for (int fd : held_) ::close(fd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + (path.empty() || path[0] != '/' ? "/" : "") + path;
}

void LoopbackHttpServer::enqueue(Response r) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(r));
}

void LoopbackHttpServer::setDefault(Response r) {
    std::lock_guard<std::mutex> lock(mutex_);
    default_ = std::move(r);
}

void LoopbackHttpServer::setNeverAnswer(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    neverAnswer_ = on;
}

std::vector<std::string> LoopbackHttpServer::requestLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

int LoopbackHttpServer::unusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);  // bound but never listened on, now closed: connecting is refused
    return ntohs(addr.sin_port);
}

LoopbackHttpServer::Response LoopbackHttpServer::next() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (neverAnswer_) {
        Response r;
        r.neverAnswer = true;
        return r;
    }
    if (!queue_.empty()) {
        Response r = std::move(queue_.front());
        queue_.pop_front();
        return r;
    }
    return default_;
}

void LoopbackHttpServer::run() {
    while (!stop_.load()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        handle(fd);
    }
}

void LoopbackHttpServer::handle(int fd) {
    // Read the request head (a GET has no body), giving up after a second of silence.
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stop_.load()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, size_t(n));
    }
    if (head.empty()) {
        ::close(fd);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(head.substr(0, head.find("\r\n")));
    }
    requests_.fetch_add(1);
    Response r = next();
    if (r.neverAnswer) {
        held_.push_back(fd);  // closed by the destructor
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
    while (std::chrono::steady_clock::now() < until && !stop_.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::string out = "HTTP/1.1 " + std::to_string(r.status) + " " + reason(r.status) + "\r\n";
    out += "Content-Type: " + r.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
    for (const auto& [name, value] : r.headers) out += name + ": " + value + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += r.body;
    sendAll(fd, out);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

} // namespace wl::test
