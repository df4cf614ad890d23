#pragma once
// The desktop's parts of the app (see PlatformParts.hpp).
#include <memory>
#include <string>

#include "app/DataFolder.hpp"
#include "platform/desktop/CurlHttpClient.hpp"
#include "platform/desktop/DesktopNotifications.hpp"
#include "platform/desktop/DesktopRemoteConfig.hpp"
#include "platform/desktop/DesktopSocial.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"

namespace wl::parts {

using ProfileClaim = DataFolder;              // a lock on the data folder
using PlatformStore = SqlitePreferenceStore;  // prefs.sqlite in the data folder
using PlatformHttp = CurlHttpClient;          // libcurl on worker threads
using PlatformNotifications = DesktopNotifications;
using PlatformSocial = DesktopSocial;
using PlatformRemoteConfig = DesktopRemoteConfig;   // a file or a URL, its answer kept in the data folder
inline constexpr bool kThreadedServices = true;
// The data folder outlives the run, so the front end keeps rendered pictures there.
inline constexpr bool kDataFolderLasts = true;

inline std::unique_ptr<PlatformStore> makeStore(const std::string& dataDir) {
    return std::make_unique<PlatformStore>(dataDir);
}

inline std::unique_ptr<PlatformNotifications> makeNotifications(const std::string& dataDir, MainThreadQueue* queue) {
    return std::make_unique<PlatformNotifications>(dataDir, queue);
}

inline std::unique_ptr<PlatformRemoteConfig> makeRemoteConfig(const std::string& source, const std::string& dataDir,
                                                              HttpClient* http) {
    return std::make_unique<PlatformRemoteConfig>(source, dataDir, http);
}

// The front end's system services serve the desktop (SDL_OpenURL, the picture viewer).
inline std::unique_ptr<System> makeSystem(System&, const std::string&) { return nullptr; }

} // namespace wl::parts
