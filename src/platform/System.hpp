#pragma once
#include <string>

namespace wl {

class System {
public:
    virtual ~System() = default;
    virtual bool openUrl(const std::string& url) = 0;           // web pages, store pages, mailto
    virtual std::string productName() = 0;                      // "Wordlume"
    virtual std::string version() = 0;
    virtual std::string deviceModel() = 0;
    virtual std::string operatingSystem() = 0;
    virtual bool isNetworkReachable() = 0;
    virtual bool shareFile(const std::string& path, const std::string& text) = 0;
    virtual std::string temporaryCacheFolder() = 0;             // exists when returned
    virtual std::string dataFolder() = 0;                       // the player's data folder
    virtual void showActivityIndicator() = 0;
    virtual void hideActivityIndicator() = 0;
    virtual bool isActivityIndicatorShown() = 0;
    // Writes what the screen shows now as a 24-bit RGB PNG.
    virtual bool captureScreen(const std::string& pngPath) = 0;
};

} // namespace wl
