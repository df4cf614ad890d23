#pragma once
// The parts of the app that differ between the desktop and the browser, picked when the game is
// built: the store of the player's progress, the HTTP client, the notifications, the social
// network, and the claim that keeps one game per data folder (desktop) or browser profile.
//
// Each side names its classes in namespace wl::parts, and App.cpp uses only these names and
// these members (beyond each class's service interface):
//   ProfileClaim(std::string dataDir); claim() -> ProfileClaim::Claim {Ours, InUse, Unusable};
//       problem(); inUseMessage()
//   PlatformStore : PreferenceStore, made by makeStore(dataDir); inMemory(); openProblem();
//       filePath(); lastError(); unsavedWrites(); retryUnsaved(); flushAtClose()
//   PlatformHttp : HttpClient, default-constructed
//   PlatformNotifications : Notifications, made by makeNotifications(dataDir, queue);
//       setLaunchIntentData(data); deliverDue(now, inBackground); secondsUntilNextDue(now);
//       static toJson(entries)
//   PlatformSocial : Social, made with (dataDir)
//   PlatformRemoteConfig : RemoteConfig, made by makeRemoteConfig(source, dataDir, http)
//   makeSystem(frontEnds, dataDir): the platform's own System, or null to use the front end's
//   kThreadedServices: whether the services may answer from threads of their own
//   kDataFolderLasts: whether the data folder outlives the run (the front end caches pictures there)
#if defined(__EMSCRIPTEN__)
#include "app/web/WebParts.hpp"
#else
#include "app/DesktopParts.hpp"
#endif
