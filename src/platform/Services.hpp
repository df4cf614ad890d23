#pragma once
// One place to reach the platform: the front end (or a test) fills it in at start.
#include "Audio.hpp"
#include "Clock.hpp"
#include "Dialogs.hpp"
#include "HttpClient.hpp"
#include "OutsideServices.hpp"
#include "PreferenceStore.hpp"
#include "Random.hpp"
#include "System.hpp"

namespace wl {

class MainThreadQueue;

struct Settings {
    std::string worldTimeUrl = "https://worldtimeapi.org";  // base URL of the world-time service
    std::string remoteConfigSource;                         // file path or http(s) URL; "" = none
    std::string dataDir;
};

struct Services {
    PreferenceStore* prefs = nullptr;
    HttpClient* http = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Dialogs* dialogs = nullptr;
    Audio* audio = nullptr;
    System* system = nullptr;
    Ads* ads = nullptr;
    Social* social = nullptr;
    GameServices* gameServices = nullptr;
    Notifications* notifications = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    MainThreadQueue* mainQueue = nullptr;
    Settings settings;
};

Services& services();             // the process-wide set
void setServices(const Services&); // replaces the whole set (front ends and tests)

} // namespace wl
