#pragma once
// The browser's parts of the app (see PlatformParts.hpp): the progress in the browser's
// localStorage, HTTP through fetch(), one game per browser profile (the page's Web Lock), the
// reminders handed to the page, remote settings cached in the browser, and the browser's own
// links, share sheet and network state.
#include <memory>
#include <string>

#include "app/web/PageBridge.hpp"
#include "platform/desktop/DesktopSocial.hpp"
#include "platform/web/BrowserJs.hpp"
#include "platform/web/BrowserNotifications.hpp"
#include "platform/web/BrowserPreferenceStore.hpp"
#include "platform/web/BrowserProfile.hpp"
#include "platform/web/BrowserRemoteConfig.hpp"
#include "platform/web/BrowserSystem.hpp"
#include "platform/web/FetchHttpClient.hpp"
#include "platform/web/LocalStorageSlot.hpp"

namespace wl::parts {

using ProfileClaim = BrowserProfile;
using PlatformStore = BrowserPreferenceStore;
using PlatformHttp = FetchHttpClient;
using PlatformNotifications = BrowserNotifications;
using PlatformSocial = DesktopSocial;          // share pages open in a new tab; events stay in the page
using PlatformRemoteConfig = BrowserRemoteConfig;
// No threads in the browser: the services answer on the main thread, between frames.
inline constexpr bool kThreadedServices = false;
// The data folder is in the page's memory and gone with the tab: no picture cache there.
inline constexpr bool kDataFolderLasts = false;

inline std::unique_ptr<PlatformStore> makeStore(const std::string&) {
    return std::make_unique<PlatformStore>(std::make_unique<LocalStorageSlot>(BrowserPreferenceStore::kSlotName));
}

inline std::unique_ptr<PlatformNotifications> makeNotifications(const std::string&, MainThreadQueue* queue) {
    return std::make_unique<PlatformNotifications>(browser::setNotificationSchedule, queue);
}

inline std::unique_ptr<PlatformRemoteConfig> makeRemoteConfig(const std::string& source, const std::string&,
                                                              HttpClient* http) {
    return std::make_unique<PlatformRemoteConfig>(source, http,
                                                  std::make_unique<LocalStorageSlot>(BrowserRemoteConfig::kCacheSlotName));
}

// Links and mail in a new tab, a shared picture to the share sheet or the downloads; the screen
// capture is the front end's.
inline std::unique_ptr<System> makeSystem(System& frontEnds, const std::string& dataDir) {
    connectPage();
    return std::make_unique<BrowserSystem>(dataDir, [&frontEnds](const std::string& png) { return frontEnds.captureScreen(png); });
}

} // namespace wl::parts
