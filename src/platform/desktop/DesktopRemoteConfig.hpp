#pragma once
// The desktop remote-configuration client. Its source is a JSON file or an http(s) URL
// (`--remote-config`, Settings::remoteConfigSource):
//   - a file source must be a regular file of at most kMaxFileBytes (the cap of HTTP answers); a
//     folder, a device or a FIFO is refused at once and counts as no answer. It is read off the
//     main thread: fetch() waits up to kFileQuickWaitSeconds for it (an ordinary file is read by
//     then), a slower read reports on its own, or "took longer" after kHttpTimeoutSeconds;
//   - a fresh JSON object from the source reports origin Remote with that JSON text, and is kept
//     in "remote-config-cache.json" in the data folder (written to a temp file, then renamed);
//   - no fresh answer (no source, unreadable file, not JSON, not an object, HTTP failure or a
//     status other than 2xx) but a JSON object in the cache file: origin Cached with it;
//   - otherwise origin Default with "".
// The value types inside the object are not checked: the game's reader decides.
// Every fetch reports exactly once, later, on the main thread (services().mainQueue).
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.hpp"
#include "platform/desktop/CurlHttpClient.hpp"
#include "platform/OutsideServices.hpp"
#include "platform/Services.hpp"

namespace wl {

class DesktopRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* kCacheFileName = "remote-config-cache.json";
    static constexpr double kHttpTimeoutSeconds = 10.0;
    static constexpr size_t kMaxFileBytes = CurlHttpClient::kMaxBodyBytes;
    static constexpr double kFileQuickWaitSeconds = 0.5;

    // source: file path or http(s) URL, "" for none. http may be null (then URLs fail).
    DesktopRemoteConfig(std::string source, std::string dataDir, HttpClient* http);
    // From the program's settings: remoteConfigSource and dataDir.
    DesktopRemoteConfig(const Settings& settings, HttpClient* http);
    ~DesktopRemoteConfig() override;  // an HTTP fetch still open is dropped and never reports

    // Both succeed at once (the callback runs inside the call): there is nothing to set up or
    // sign in to on the desktop.
    void initialize(std::function<void(bool ok)> done) override;
    bool isSignedIn() override { return signedIn_; }
    void signInAnonymously(std::function<void(bool ok)> done) override;
    void fetch(std::function<void(const RemoteConfigResponse&)> done) override;

    std::string cachePath() const;
    static bool isUrl(const std::string& source);

private:
    using Done = std::function<void(const RemoteConfigResponse&)>;
    void finish(const std::string& freshText, const std::string& why, const Done& done);

    std::string source_;
    std::string dataDir_;
    HttpClient* http_;
    bool signedIn_ = false;
    std::vector<std::shared_ptr<HttpRequest>> pending_;  // open HTTP fetches (dropping one cancels it)
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace wl
