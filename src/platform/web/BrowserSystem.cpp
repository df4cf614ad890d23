#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserSystem.hpp"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "engine/DialogLayer.hpp"
#include "engine/Log.hpp"
#include "platform/FileAccess.hpp"
#include "platform/web/BrowserJs.hpp"

#ifndef WL_VERSION
#define WL_VERSION "0.0.0"
#endif

namespace wl {

namespace fs = std::filesystem;

namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// http, https and mailto links with something after the scheme and no control characters.
bool isOpenable(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    if (startsWithNoCase(url, "https://")) return url.size() > 8;
    if (startsWithNoCase(url, "http://")) return url.size() > 7;
    return startsWithNoCase(url, "mailto:") && url.size() > 7;
}

} // namespace

BrowserSystem::BrowserSystem(std::string dataFolder, Capture capture)
    : dataFolder_(std::move(dataFolder)), capture_(std::move(capture)) {
    std::error_code ec;
    fs::create_directories(dataFolder_, ec);
}

bool BrowserSystem::openUrl(const std::string& url) {
    // A software centre's link has no meaning in a browser: the caller takes its web page.
    if (!isOpenable(url)) {
        logInfo("Not opening in a browser tab: " + clipForLog(url));
        return false;
    }
    if (!browser::openWindow(url)) {
        logWarning("The browser did not open a tab for " + clipForLog(url));
        return false;
    }
    return true;
}

bool BrowserSystem::shareFile(const std::string& path, const std::string& text) {
    std::string bytes, why;
    if (!readRegularFile(path, 32u << 20, bytes, why)) {
        logWarning("Nothing to share: " + why);
        return false;
    }
    const std::string name = "wordlume-" + fs::path(path).filename().string();
    const bool png = fs::path(path).extension() == ".png";
    browser::shareFile(name, bytes, png ? "image/png" : "application/octet-stream", text);
    return true;
}

std::string BrowserSystem::version() { return WL_VERSION; }

std::string BrowserSystem::deviceModel() {
    const std::string platform = browser::platformName();
    return platform.empty() ? "web browser" : "web browser on " + platform;
}

std::string BrowserSystem::operatingSystem() { return browser::userAgent(); }

bool BrowserSystem::isNetworkReachable() { return browser::isOnline(); }

std::string BrowserSystem::temporaryCacheFolder() {
    fs::path p = fs::path(dataFolder_) / "cache";
    std::error_code ec;
    fs::create_directories(p, ec);
    return p.string();
}

void BrowserSystem::showActivityIndicator() { DialogLayer::instance().showSpinner(); }
void BrowserSystem::hideActivityIndicator() { DialogLayer::instance().hideSpinner(); }
bool BrowserSystem::isActivityIndicatorShown() { return DialogLayer::instance().spinnerShown(); }

bool BrowserSystem::captureScreen(const std::string& pngPath) { return capture_ && capture_(pngPath); }

} // namespace wl
#endif
