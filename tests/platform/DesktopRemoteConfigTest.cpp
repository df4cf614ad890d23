#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "PlatformTestSupport.hpp"
#include "platform/desktop/CurlHttpClient.hpp"
#include "platform/desktop/DesktopRemoteConfig.hpp"
#include "support/LoopbackHttpServer.hpp"

using namespace wl;
using wl::test::LoopbackHttpServer;
namespace fs = std::filesystem;

namespace {

const char* const kSettings = R"({"tId":"3","adLevel":5,"useLocalTime":true,"adLevelCount":-1})";

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DesktopRemoteConfigFetch : public wl::test::PlatformTest {
protected:
    struct Report {
        int calls = 0;
        RemoteConfigResponse response;
    };
    // Fetches with a fresh client over `source` and waits for its one report.
    Report fetchFrom(const std::string& source, HttpClient* http = nullptr) {
        DesktopRemoteConfig rc(source, dir.str(), http);
        Report rep;
        rc.fetch([&](const RemoteConfigResponse& r) {
            ++rep.calls;
            rep.response = r;
        });
        EXPECT_EQ(rep.calls, 0) << "reported inside fetch()";
        EXPECT_TRUE(pumpUntil([&] { return rep.calls > 0; }, 20.0));
        pumpFor(0.02);
        EXPECT_EQ(rep.calls, 1);
        return rep;
    }
    std::string cache() const { return dir.file(DesktopRemoteConfig::kCacheFileName); }
};

} // namespace

TEST_F(DesktopRemoteConfigFetch, InitializeAndAnonymousSignInSucceed) {
    DesktopRemoteConfig rc("", dir.str(), nullptr);
    int okCount = 0;
    rc.initialize([&](bool ok) { okCount += ok; });
    EXPECT_FALSE(rc.isSignedIn());
    rc.signInAnonymously([&](bool ok) { okCount += ok; });
    EXPECT_TRUE(rc.isSignedIn());
    EXPECT_EQ(okCount, 2);
}

TEST_F(DesktopRemoteConfigFetch, FileSourceIsFreshAndIsCached) {
    const std::string src = dir.file("remote.json");
    writeFile(src, kSettings);
    const Report rep = fetchFrom(src);
    EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Remote);
    EXPECT_EQ(nlohmann::json::parse(rep.response.json), nlohmann::json::parse(kSettings));
    ASSERT_TRUE(fs::exists(cache()));
    EXPECT_EQ(nlohmann::json::parse(readFile(cache())), nlohmann::json::parse(kSettings));
    for (const auto& e : fs::directory_iterator(dir.str()))  // no temp file left behind
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos);

    // A later launch with no source gets the cached answer.
    const Report later = fetchFrom("");
    EXPECT_EQ(later.response.origin, RemoteConfigResponse::Cached);
    EXPECT_EQ(nlohmann::json::parse(later.response.json), nlohmann::json::parse(kSettings));
}

TEST_F(DesktopRemoteConfigFetch, NothingConfiguredAndNothingCachedIsDefault) {
    const Report rep = fetchFrom("");
    EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Default);
    EXPECT_EQ(rep.response.json, "");
    EXPECT_FALSE(fs::exists(cache()));
}

TEST_F(DesktopRemoteConfigFetch, UnusableSourcesFallBackToTheCache) {
    writeFile(cache(), R"({"adLevel":9})");
    const std::string broken = dir.file("broken.json");
    writeFile(broken, R"({"adLevel": 3,)");
    const std::string array = dir.file("array.json");
    writeFile(array, "[1,2,3]");
    for (const std::string& src : {broken, array, dir.file("missing.json")}) {
        const Report rep = fetchFrom(src);
        EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Cached) << src;
        EXPECT_EQ(rep.response.json, R"({"adLevel":9})");
    }
    EXPECT_EQ(readFile(cache()), R"({"adLevel":9})");  // a failed fetch never touches the cache
}

TEST_F(DesktopRemoteConfigFetch, UnusableSourceAndUnusableCacheIsDefault) {
    writeFile(cache(), "not json");
    const std::string broken = dir.file("broken.json");
    writeFile(broken, "{");
    const Report rep = fetchFrom(broken);
    EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Default);
    EXPECT_EQ(rep.response.json, "");
}

TEST_F(DesktopRemoteConfigFetch, WrongValueTypesArePassedThrough) {
    const std::string src = dir.file("types.json");
    const std::string text = R"({"tId":7,"adLevel":"five","useLocalTime":"yes","adLevelCount":[1]})";
    writeFile(src, text);
    const Report rep = fetchFrom(src);
    EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Remote);
    EXPECT_EQ(nlohmann::json::parse(rep.response.json), nlohmann::json::parse(text));
}

TEST_F(DesktopRemoteConfigFetch, HttpSourceThroughTheLoopbackServer) {
    LoopbackHttpServer server;
    CurlHttpClient http;
    LoopbackHttpServer::Response r;
    r.body = kSettings;
    server.enqueue(r);
    const Report rep = fetchFrom(server.url("/config.json"), &http);
    EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Remote);
    EXPECT_EQ(nlohmann::json::parse(rep.response.json), nlohmann::json::parse(kSettings));
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(nlohmann::json::parse(readFile(cache())), nlohmann::json::parse(kSettings));

    // A server error then reports the cached answer.
    LoopbackHttpServer::Response err;
    err.status = 500;
    err.body = R"({"adLevel":1})";
    server.enqueue(err);
    const Report failed = fetchFrom(server.url("/config.json"), &http);
    EXPECT_EQ(failed.response.origin, RemoteConfigResponse::Cached);
    EXPECT_EQ(nlohmann::json::parse(failed.response.json), nlohmann::json::parse(kSettings));

    // So does a refused connection.
    const Report refused =
        fetchFrom("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::unusedPort()) + "/c.json", &http);
    EXPECT_EQ(refused.response.origin, RemoteConfigResponse::Cached);
}

TEST_F(DesktopRemoteConfigFetch, UrlWithoutHttpClientIsDefault) {
    const Report rep = fetchFrom("https://example.invalid/config.json", nullptr);
    EXPECT_EQ(rep.response.origin, RemoteConfigResponse::Default);
}

TEST_F(DesktopRemoteConfigFetch, TwoHttpFetchesEachReportOnce) {
    LoopbackHttpServer server;
    CurlHttpClient http;
    LoopbackHttpServer::Response r;
    r.body = kSettings;
    r.delayMs = 50;
    server.setDefault(r);
    Settings settings;
    settings.remoteConfigSource = server.url("/c.json");
    settings.dataDir = dir.str();
    DesktopRemoteConfig rc(settings, &http);
    int first = 0, second = 0;
    rc.fetch([&](const RemoteConfigResponse& resp) { first += resp.origin == RemoteConfigResponse::Remote; });
    rc.fetch([&](const RemoteConfigResponse& resp) { second += resp.origin == RemoteConfigResponse::Remote; });
    EXPECT_TRUE(pumpUntil([&] { return first + second == 2; }, 20.0));
    pumpFor(0.05);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(DesktopRemoteConfigFetch, DestroyedBeforeTheAnswerNeverReports) {
    LoopbackHttpServer server;
    server.setNeverAnswer(true);
    CurlHttpClient http;
    int calls = 0;
    {
        DesktopRemoteConfig rc(server.url("/c"), dir.str(), &http);
        rc.fetch([&](const RemoteConfigResponse&) { ++calls; });
        DesktopRemoteConfig rc2("", dir.str(), &http);
        rc2.fetch([&](const RemoteConfigResponse&) { ++calls; });
    }
    pumpFor(0.2);
    EXPECT_EQ(calls, 0);
}

TEST(DesktopRemoteConfigUrl, RecognisesHttpAndHttps) {
    EXPECT_TRUE(DesktopRemoteConfig::isUrl("http://x/y"));
    EXPECT_TRUE(DesktopRemoteConfig::isUrl("HTTPS://x/y"));
    EXPECT_FALSE(DesktopRemoteConfig::isUrl("/tmp/http://x"));
    EXPECT_FALSE(DesktopRemoteConfig::isUrl("config.json"));
    EXPECT_FALSE(DesktopRemoteConfig::isUrl("ftp://x"));
}
