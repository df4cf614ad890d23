#pragma once
// The browser's parts of the app (see PlatformParts.hpp).
//
// TEMPORARY: until the browser's own services land in src/platform/web, the browser build keeps
// progress in memory only (and says so at start), makes no HTTP requests, and shows no
// notifications (their schedule is kept). Each stand-in below is replaced by its browser service.
#include <memory>
#include <string>

#include "app/web/WebStandins.hpp"
#include "platform/desktop/DesktopRemoteConfig.hpp"
#include "platform/desktop/DesktopSocial.hpp"

namespace wl::parts {

using ProfileClaim = web::AnyProfile;          // TEMPORARY: no check for a second tab yet
using PlatformStore = web::MemoryStore;        // TEMPORARY: progress in memory only
using PlatformHttp = web::NoHttp;              // TEMPORARY: every request fails at once
using PlatformNotifications = web::KeptNotifications;   // TEMPORARY: kept, never shown
using PlatformSocial = DesktopSocial;          // links open through SDL_OpenURL (a new tab)
using PlatformRemoteConfig = DesktopRemoteConfig;   // TEMPORARY: its cache is a file of this run only
// No threads in the browser: the services answer on the main thread, between frames.
inline constexpr bool kThreadedServices = false;

inline std::unique_ptr<PlatformStore> makeStore(const std::string& dataDir) {
    return std::make_unique<PlatformStore>(dataDir);
}

inline std::unique_ptr<PlatformNotifications> makeNotifications(const std::string&, MainThreadQueue*) {
    return std::make_unique<PlatformNotifications>();
}

inline std::unique_ptr<PlatformRemoteConfig> makeRemoteConfig(const std::string& source, const std::string& dataDir,
                                                              HttpClient* http) {
    return std::make_unique<PlatformRemoteConfig>(source, dataDir, http);
}

// TEMPORARY: the front end's system services (SDL_OpenURL opens a new tab; sharing a file does not work).
inline std::unique_ptr<System> makeSystem(System&, const std::string&) { return nullptr; }

} // namespace wl::parts
