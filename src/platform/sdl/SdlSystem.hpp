#pragma once
// The system facilities on a desktop: links and files open in the desktop's own programs,
// device facts from uname(), network reachability from the interfaces that are up, and the
// activity indicator as the game's own spinner. Headless (tests and automation), nothing is ever
// opened: the link is logged and kept in a record the automation reads ("opened"), and counts as
// handed over.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/System.hpp"

namespace wl {

class SdlSystem : public System {
public:
    using Capture = std::function<bool(const std::string& pngPath)>;
    SdlSystem(bool headless, std::string dataFolder, Capture capture);

    bool openUrl(const std::string& url) override;
    std::string productName() override { return "Wordlume"; }
    std::string version() override;
    std::string deviceModel() override;
    std::string operatingSystem() override;
    bool isNetworkReachable() override;
    bool shareFile(const std::string& path, const std::string& text) override;
    std::string temporaryCacheFolder() override;
    std::string dataFolder() override { return dataFolder_; }
    void showActivityIndicator() override;
    void hideActivityIndicator() override;
    bool isActivityIndicatorShown() override;
    bool captureScreen(const std::string& pngPath) override;

    // The last link or file URL that was asked to open (also when it was refused).
    const std::string& lastOpenedUrl() const { return lastOpened_; }
    // Headless: the links handed over since the last call (the last 1000), and forgets them.
    std::vector<std::string> takeRecorded() { return std::exchange(recorded_, {}); }

private:
    bool open(const std::string& url);
    bool headless_;
    std::string dataFolder_;
    Capture capture_;
    std::string lastOpened_;
    std::vector<std::string> recorded_;
};

// Whether a link may be handed to the desktop: http, https, mailto or a software centre's
// appstream link, no control characters.
bool isOpenableUrl(const std::string& url);
// "file://" + the path with every byte outside the unreserved set (and "/") percent-encoded.
std::string fileUrl(const std::string& absolutePath);
// Whether an installed desktop entry declares itself the handler of links of that scheme.
bool desktopHandlesScheme(const std::string& scheme);

} // namespace wl
