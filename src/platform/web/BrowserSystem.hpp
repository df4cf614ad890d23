#pragma once
// The system facilities in a browser: links and mail open in a new tab, a shared picture goes
// to the browser's share sheet where it has one for files (phones), else it is downloaded;
// network reachability is navigator.onLine; the data and cache folders are in the page's memory
// (nothing the player keeps lives there: progress is in the preference store). The screen
// capture is the front end's.
#include <functional>
#include <string>

#include "platform/System.hpp"

namespace wl {

class BrowserSystem : public System {
public:
    using Capture = std::function<bool(const std::string& pngPath)>;
    BrowserSystem(std::string dataFolder, Capture capture);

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

private:
    std::string dataFolder_;
    Capture capture_;
};

} // namespace wl
