#include <gtest/gtest.h>

#include <optional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PlatformTestSupport.hpp"
#include "platform/desktop/CurlHttpClient.hpp"
#include "support/LoopbackHttpServer.hpp"

using namespace wl;
using wl::test::LoopbackHttpServer;

namespace {

class CurlHttp : public wl::test::PlatformTest {
protected:
    // Declared after the fixture's queue, so destroyed before it.
    std::optional<LoopbackHttpServer> server{std::in_place};
    CurlHttpClient client;

    struct Result {
        int calls = 0;
        HttpResponse response;
        bool onMainThread = false;
    };
    std::shared_ptr<HttpRequest> get(const std::string& url, double timeout, Result& out) {
        const auto mainId = std::this_thread::get_id();
        return client.get(url, timeout, [&out, mainId](const HttpResponse& r) {
            ++out.calls;
            out.response = r;
            out.onMainThread = std::this_thread::get_id() == mainId;
        });
    }
};

} // namespace

TEST_F(CurlHttp, OkWithBody) {
    LoopbackHttpServer::Response r;
    r.body = R"({"datetime":"2026-12-22T10:15:30.123456+00:00"})";
    server->enqueue(r);
    Result res;
    auto req = get(server->url("/api/timezone/ETC/UTC"), 5, res);
    EXPECT_EQ(res.calls, 0);  // never inside get()
    EXPECT_FALSE(req->done());
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }));
    EXPECT_EQ(res.calls, 1);
    EXPECT_TRUE(res.onMainThread);
    EXPECT_TRUE(res.response.ok);
    EXPECT_TRUE(res.response.success());
    EXPECT_EQ(res.response.status, 200);
    EXPECT_EQ(res.response.body, r.body);
    EXPECT_TRUE(req->done());
    ASSERT_EQ(server->requestCount(), 1);
    EXPECT_EQ(server->requestLines()[0], "GET /api/timezone/ETC/UTC HTTP/1.1");
    pumpFor(0.05);
    EXPECT_EQ(res.calls, 1);  // exactly once
}

TEST_F(CurlHttp, NotFoundIsAnAnswerWithItsStatus) {
    LoopbackHttpServer::Response r;
    r.status = 404;
    r.body = "no such page";
    server->enqueue(r);
    Result res;
    auto req = get(server->url("/missing"), 5, res);
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }));
    EXPECT_TRUE(res.response.ok);
    EXPECT_FALSE(res.response.success());
    EXPECT_EQ(res.response.status, 404);
    EXPECT_EQ(res.response.body, "no such page");
}

TEST_F(CurlHttp, AServerThatNeverAnswersTimesOut) {
    server->setNeverAnswer(true);
    Result res;
    auto req = get(server->url("/hang"), 0.5, res);
    // The bound only keeps a broken client from hanging the test; it is no timing assertion.
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }, 20.0));
    EXPECT_FALSE(res.response.ok);
    EXPECT_EQ(res.response.status, 0);
    EXPECT_EQ(res.response.error, "timed out");
    EXPECT_EQ(server->requestCount(), 1);
}

TEST_F(CurlHttp, ConnectionRefused) {
    Result res;
    auto req = get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/", 5, res);
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }));
    EXPECT_FALSE(res.response.ok);
    EXPECT_EQ(res.response.error, "could not connect");
}

// A script waits for the start's requests so their answers land on the same frame each run:
// settle() returns once every open request's answer is in the queue, and gives up on a hung one.
TEST_F(CurlHttp, SettleWaitsUntilAnswersAreQueuedAndGivesUpOnAHungServer) {
    Result refused;
    auto a = get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/", 5, refused);
    ASSERT_TRUE(client.settle(10.0));
    EXPECT_EQ(refused.calls, 0) << "settling delivers nothing itself";
    queue.runPending();
    EXPECT_EQ(refused.calls, 1) << "the answer was already in the queue";

    server->setNeverAnswer(true);
    Result hung;
    auto b = get(server->url("/hang"), 30, hung);
    EXPECT_FALSE(client.settle(0.2));
    b->cancel();   // a cancelled request is waited for no longer
    EXPECT_TRUE(client.settle(0.0));
    EXPECT_EQ(hung.calls, 0);
}

TEST_F(CurlHttp, OnlyHttpAndHttps) {
    Result res;
    auto req = get("file:///etc/passwd", 5, res);
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }));
    EXPECT_FALSE(res.response.ok);
    EXPECT_EQ(res.response.error, "unsupported protocol");
    EXPECT_TRUE(res.response.body.empty());
}

TEST_F(CurlHttp, RedirectsToOtherProtocolsAreNotFollowed) {
    LoopbackHttpServer::Response r;
    r.status = 302;
    r.headers = {{"Location", "file:///etc/passwd"}};
    server->enqueue(r);
    Result res;
    auto req = get(server->url("/r"), 5, res);
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }));
    EXPECT_FALSE(res.response.success());
    EXPECT_TRUE(res.response.body.find("root:") == std::string::npos);
}

TEST_F(CurlHttp, HttpRedirectsAreFollowed) {
    LoopbackHttpServer::Response r;
    r.status = 302;
    r.headers = {{"Location", server->url("/there")}};
    server->enqueue(r);
    LoopbackHttpServer::Response there;
    there.body = "arrived";
    server->enqueue(there);
    Result res;
    auto req = get(server->url("/here"), 5, res);
    ASSERT_TRUE(pumpUntil([&] { return res.calls > 0; }));
    EXPECT_EQ(res.response.status, 200);
    EXPECT_EQ(res.response.body, "arrived");
    EXPECT_EQ(server->requestCount(), 2);
}

TEST_F(CurlHttp, CancelDropsTheCallback) {
    LoopbackHttpServer::Response slow;
    slow.delayMs = 100;
    slow.body = "late";
    server->enqueue(slow);
    Result res;
    auto req = get(server->url("/slow"), 5, res);
    req->cancel();
    EXPECT_TRUE(req->done());
    pumpFor(0.4);
    EXPECT_EQ(res.calls, 0);
}

TEST_F(CurlHttp, CancelAfterTheAnswerArrivedButBeforeItRanDropsIt) {
    Result res;
    auto req = get(server->url("/quick"), 5, res);
    // Wait until the answer is posted, without running it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (queue.empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(queue.empty());
    req->cancel();
    queue.runPending();
    EXPECT_EQ(res.calls, 0);
}

TEST_F(CurlHttp, DroppingTheHandleDropsTheCallback) {
    server->setNeverAnswer(true);
    Result res;
    get(server->url("/dropped"), 5, res);  // the handle is dropped at once
    pumpFor(0.2);
    server->setNeverAnswer(false);
    Result res2;
    get(server->url("/dropped2"), 5, res2);
    pumpFor(0.3);
    EXPECT_EQ(res.calls, 0);
    EXPECT_EQ(res2.calls, 0);
}

TEST_F(CurlHttp, DestroyingTheClientDoesNotWaitForAHungRequest) {
    server->setNeverAnswer(true);
    Result res;
    std::shared_ptr<HttpRequest> req;
    const auto start = std::chrono::steady_clock::now();
    {
        CurlHttpClient local;
        req = local.get(server->url("/hang"), 30, [&](const HttpResponse&) { ++res.calls; });
        pumpFor(0.1);
    }
    // Far below the request's own 30 s time-out: the destructor did not wait for it.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, 10.0);
    pumpFor(0.2);
    EXPECT_EQ(res.calls, 0);
}

TEST_F(CurlHttp, ProcessExitDoesNotWaitForAHungRequest) {
    // fork() copies only the calling thread: a lock that another thread held at that moment (one
    // of the sanitizer runtime's while the loopback server's thread was starting, say) stays
    // locked in the child for ever. So the child is forked from a process with one thread: the
    // loopback server is stopped, and the hung peer is a socket that listens but never accepts
    // (the kernel completes the connection, the request is sent, no answer ever comes).
    server.reset();
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/hang";
    ASSERT_EQ(wl::test::threadCount(), 1u);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(20);  // a hang shows as a SIGALRM death
        static CurlHttpClient child;  // destroyed during exit, while its request still hangs
        static auto req = child.get(url, 30, [](const HttpResponse&) { std::_Exit(4); });
        // Exit only once the request is under way: its connection waits to be accepted.
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 10000) != 1) std::_Exit(5);
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(listener);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: the hung request was answered; 5: it never connected";
}

TEST_F(CurlHttp, ManyRequestsAtOnce) {
    constexpr int kN = 20;
    std::vector<Result> results(kN);
    std::vector<std::shared_ptr<HttpRequest>> reqs;
    for (int i = 0; i < kN; ++i) reqs.push_back(get(server->url("/n" + std::to_string(i)), 10, results[size_t(i)]));
    ASSERT_TRUE(pumpUntil([&] {
        for (auto& r : results)
            if (r.calls == 0) return false;
        return true;
    }));
    for (auto& r : results) {
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.response.body, "{}");
    }
    EXPECT_EQ(server->requestCount(), kN);
}
