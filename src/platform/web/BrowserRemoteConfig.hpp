#pragma once
// Remote settings in a browser: fetched from an http(s) URL (--remote-config, which the page
// takes from its address: ?remote-config=URL). Like the desktop's client:
//   - a fresh JSON object reports origin Remote with that text and is kept in the browser's
//     storage (the cache slot);
//   - no fresh answer (no source, not a URL, a failed request, a status other than 2xx, not a
//     JSON object) but a JSON object in the cache: origin Cached with it;
//   - otherwise origin Default with "".
// Every fetch reports exactly once, later, on the main thread (services().mainQueue).
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.hpp"
#include "platform/OutsideServices.hpp"
#include "platform/web/BrowserPreferenceStore.hpp"

namespace wl {

class BrowserRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kCacheSlotName = "wordlume.remote-config";
    static constexpr double kHttpTimeoutSeconds = 10.0;

    // cache may be null (nothing kept); http may be null (then every fetch has no fresh answer).
    BrowserRemoteConfig(std::string source, HttpClient* http, std::unique_ptr<StorageSlot> cache);
    ~BrowserRemoteConfig() override;  // a fetch still open is dropped and never reports

    void initialize(std::function<void(bool ok)> done) override;
    bool isSignedIn() override { return signedIn_; }
    void signInAnonymously(std::function<void(bool ok)> done) override;
    void fetch(std::function<void(const RemoteConfigResponse&)> done) override;

private:
    using Done = std::function<void(const RemoteConfigResponse&)>;
    void finish(const std::string& freshText, const std::string& why, const Done& done);

    std::string source_;
    HttpClient* http_;
    std::unique_ptr<StorageSlot> cache_;
    bool signedIn_ = false;
    std::vector<std::shared_ptr<HttpRequest>> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace wl
