#include "platform/sdl/SdlSystem.hpp"

#include <SDL.h>
#include <sys/utsname.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/DialogLayer.hpp"
#include "engine/Log.hpp"

#ifndef WL_VERSION
#define WL_VERSION "0.0.0"
#endif

namespace wl {

namespace fs = std::filesystem;

namespace {

std::string defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/wordlume";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/wordlume";
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool isOpenableUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f || c == ' ') return false;
    if (startsWithNoCase(url, "https://") || startsWithNoCase(url, "http://"))
        return url.size() > (startsWithNoCase(url, "https://") ? 8u : 7u);
    if (startsWithNoCase(url, "appstream://")) return url.size() > 12;
    return startsWithNoCase(url, "mailto:") && url.size() > 7;
}

std::string fileUrl(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

bool desktopHandlesScheme(const std::string& scheme) {
    // The desktop entries (XDG_DATA_HOME, then XDG_DATA_DIRS) that declare the scheme's handler.
    std::vector<std::string> dirs;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home == '/') dirs.push_back(home);
    else if (user && *user) dirs.push_back(std::string(user) + "/.local/share");
    const char* data = std::getenv("XDG_DATA_DIRS");
    std::string list = data && *data ? data : "/usr/local/share:/usr/share";
    for (size_t from = 0; from <= list.size();) {
        size_t colon = list.find(':', from);
        std::string dir = list.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        if (!dir.empty() && dir[0] == '/') dirs.push_back(dir);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    const std::string wanted = "x-scheme-handler/" + scheme;
    std::error_code ec;
    for (const std::string& dir : dirs) {
        fs::path apps = fs::path(dir) / "applications";
        if (!fs::is_directory(apps, ec)) continue;
        for (fs::recursive_directory_iterator it(apps, ec), end; it != end && !ec; it.increment(ec)) {
            if (it->path().extension() != ".desktop") continue;
            std::ifstream in(it->path());
            for (std::string line; std::getline(in, line);)
                if (line.rfind("MimeType=", 0) == 0 && line.find(wanted) != std::string::npos) return true;
        }
    }
    return false;
}

SdlSystem::SdlSystem(bool headless, std::string dataFolder, Capture capture)
    : headless_(headless), dataFolder_(dataFolder.empty() ? defaultDataFolder() : std::move(dataFolder)),
      capture_(std::move(capture)) {}

bool SdlSystem::open(const std::string& url) {
    lastOpened_ = url;
    if (headless_) {
        // Headless runs are tests and automation: the link is kept for them, never opened.
        logInfo("would open " + url);
        if (recorded_.size() >= 1000) recorded_.erase(recorded_.begin());
        recorded_.push_back(url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        logWarning("Could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlSystem::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        lastOpened_ = url;
        logWarning("Refused to open a link that is not http, https or mailto: " + url);
        return false;
    }
    // A software centre's link opens only where one is installed; otherwise the caller takes
    // its fallback (the launcher would not say that nothing opened).
    if (startsWithNoCase(url, "appstream://") && !headless_ && !desktopHandlesScheme("appstream")) {
        lastOpened_ = url;
        logInfo("No software centre takes " + url);
        return false;
    }
    return open(url);
}

bool SdlSystem::shareFile(const std::string& path, const std::string& /*text*/) {
    // A desktop has no share sheet: the file opens in the system's viewer instead.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec || !fs::is_regular_file(p, ec)) {
        logWarning("Nothing to share: " + path + " is not a file");
        return false;
    }
    return open(fileUrl(p.string()));
}

std::string SdlSystem::version() { return WL_VERSION; }

std::string SdlSystem::deviceModel() {
    utsname u{};
    if (uname(&u) != 0) return "desktop";
    return std::string(u.machine) + " desktop";
}

std::string SdlSystem::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

bool SdlSystem::isNetworkReachable() {
#if defined(__EMSCRIPTEN__)
    // The browser knows whether it is online; the interfaces are not to be seen from a page.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        if (!i->ifa_addr || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING) || (i->ifa_flags & IFF_LOOPBACK))
            continue;
        if (i->ifa_addr->sa_family == AF_INET) {
            reachable = true;
        } else if (i->ifa_addr->sa_family == AF_INET6) {
            // A link-local address alone (fe80::/10) reaches no further than the cable.
            const auto* a = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
            reachable = !IN6_IS_ADDR_LINKLOCAL(&a->sin6_addr);
        }
    }
    freeifaddrs(list);
    return reachable;
#endif
}

std::string SdlSystem::temporaryCacheFolder() {
    fs::path p = fs::path(dataFolder_) / "cache";
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec) logWarning("Could not create the cache folder " + p.string() + ": " + ec.message());
    return p.string();
}

void SdlSystem::showActivityIndicator() { DialogLayer::instance().showSpinner(); }
void SdlSystem::hideActivityIndicator() { DialogLayer::instance().hideSpinner(); }
bool SdlSystem::isActivityIndicatorShown() { return DialogLayer::instance().spinnerShown(); }

bool SdlSystem::captureScreen(const std::string& pngPath) { return capture_ && capture_(pngPath); }

} // namespace wl
