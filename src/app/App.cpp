#include "app/App.hpp"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <thread>

#include "app/Automation.hpp"
#include "app/GameReport.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Services.hpp"
#include "platform/desktop/Clocks.hpp"
#include "platform/desktop/CurlHttpClient.hpp"
#include "platform/desktop/DesktopRemoteConfig.hpp"
#include "platform/desktop/SqlitePreferenceStore.hpp"
#include "platform/desktop/Standins.hpp"
#include "platform/desktop/StdRandom.hpp"
#include "platform/sdl/FrontEnd.hpp"
#include "platform/sdl/SdlAudio.hpp"

namespace wl {

namespace {

std::atomic<bool> gStopRequested{false};
void onSignal(int) { gStopRequested = true; }

using SteadyClock = std::chrono::steady_clock;

long peakRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Stores every entry of a file in the form `prefs` prints. Returns an error text, or "".
std::string importPrefs(const std::string& path, PreferenceStore& store) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return path + " is not a JSON object";
    for (auto& [key, v] : j.items()) {
        if (!v.is_object()) return "entry " + key + " is not an object";
        if (v.contains("int")) {
            auto& n = v["int"];
            if (!n.is_number_integer() || n.get<int64_t>() < INT32_MIN || n.get<int64_t>() > INT32_MAX)
                return "entry " + key + " has no 32-bit integer";
            store.setInt(key, int32_t(n.get<int64_t>()));
        } else if (v.contains("text") && v["text"].is_string()) {
            store.setText(key, v["text"].get<std::string>());
        } else {
            return "entry " + key + " has neither \"text\" nor \"int\"";
        }
    }
    if (!store.flush()) return "could not save the imported values";
    return {};
}

} // namespace

int runApp(const Options& options) {
    const auto started = SteadyClock::now();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // ---- the player's folder
    std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) logError("Cannot create the data folder " + dataDir + ": " + ec.message());

    // ---- platform services
    auto prefs = std::make_unique<SqlitePreferenceStore>(dataDir);
    if (!options.importPrefs.empty()) {
        std::string err = importPrefs(options.importPrefs, *prefs);
        if (!err.empty()) {
            std::cerr << "wordlume: --import-prefs: " << err << "\n";
            return 2;
        }
    }

    std::unique_ptr<Clock> clock;
    SettableClock* settable = nullptr;
    OffsetClock* offset = nullptr;
    std::optional<DateTime> start;
    if (!options.clock.empty()) {
        SystemClock sys;
        start = parseIso8601(options.clock, sys.localOffsetMinutes());
        if (!start) {
            std::cerr << "wordlume: --clock: not an ISO 8601 time: " << options.clock << "\n";
            return 2;
        }
    }
    if (options.headless) {
        auto c = std::make_unique<SettableClock>(start ? *start : SystemClock().nowLocal());
        settable = c.get();
        clock = std::move(c);
    } else {
        // Real time, shifted when --clock or the automation sets it.
        auto c = std::make_unique<OffsetClock>(start ? *start : SystemClock().nowLocal());
        offset = c.get();
        clock = std::move(c);
    }

    auto random = std::make_unique<StdRandom>(options.seed ? *options.seed : std::random_device{}());
    auto http = std::make_unique<CurlHttpClient>();
    auto ads = std::make_unique<UnavailableAds>();
    auto social = std::make_unique<UnavailableSocial>();
    auto games = std::make_unique<UnavailableGameServices>();
    auto notifications = std::make_unique<UnavailableNotifications>();
    auto remote = std::make_unique<DesktopRemoteConfig>(options.remoteConfig, dataDir, http.get());

    std::unique_ptr<FrontEnd> front = createFrontEnd(options.headless);
    FrontEndOptions feOptions;
    feOptions.headless = options.headless;
    feOptions.dataDir = dataDir;
    if (options.windowWidth > 0) {
        feOptions.windowWidth = options.windowWidth;
        feOptions.windowHeight = options.windowHeight;
    }
    if (!front->init(feOptions)) {
        std::cerr << "wordlume: could not start the display (try --headless)\n";
        return 1;
    }

    Services s;
    s.prefs = prefs.get();
    s.http = http.get();
    s.clock = clock.get();
    s.random = random.get();
    s.dialogs = &DialogLayer::instance();
    s.audio = &front->audio();
    s.system = &front->system();
    s.ads = ads.get();
    s.social = social.get();
    s.gameServices = games.get();
    s.notifications = notifications.get();
    s.remoteConfig = remote.get();
    s.mainQueue = &engine().mainQueue();
    s.settings.dataDir = dataDir;
    s.settings.remoteConfigSource = options.remoteConfig;
    if (!options.worldTimeUrl.empty()) s.settings.worldTimeUrl = options.worldTimeUrl;
    setServices(s);

    Engine& e = engine();
    prepareGame();
    e.loadScreen("MainMenu");

    // ---- frames
    bool firstFrameShown = false;
    auto afterFrame = [&] {
        if (firstFrameShown) return;
        firstFrameShown = true;
        if (options.stats) {
            double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
            std::cerr << nlohmann::json{{"firstFrameMs", ms}, {"peakRssKiB", peakRssKiB()}}.dump() << std::endl;
        }
    };
    // One frame: the headless device clock follows game time, then input, the game, drawing.
    auto step = [&](double dt, bool draw) {
        if (settable) settable->advance(dt);
        if (!front->pumpEvents()) e.requestQuit();
        e.frame(float(std::min(dt, 0.1)));
        if (draw) {
            front->render();
            afterFrame();
        }
    };
    // Frames paced by the wall clock, for as long as asked or until the player quits.
    auto realTime = [&](double seconds) {
        auto begin = SteadyClock::now(), last = begin;
        while (!e.quitRequested() && !gStopRequested) {
            auto now = SteadyClock::now();
            if (std::chrono::duration<double>(now - begin).count() >= seconds) break;
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            step(dt, !front->headless());
            if (front->headless()) std::this_thread::sleep_for(std::chrono::milliseconds(8));
        }
    };

    int status = 0;
    if (!options.script.empty()) {
        AutomationHooks hooks;
        hooks.state = gameStateReport;
        hooks.events = takeAnalyticsEvents;
        hooks.decodeText = decodeStoredText;
        hooks.setClock = [&](const std::string& iso) {
            auto t = parseIso8601(iso, clock->localOffsetMinutes());
            if (!t) return false;
            if (settable) settable->set(*t);
            else if (offset) offset->set(*t);
            else return false;
            return true;
        };
        hooks.moveClock = [&](double secs) {
            if (settable) settable->advance(secs);
            else if (offset) offset->advance(secs);
        };
        hooks.sounds = [&] {
            nlohmann::json played = nlohmann::json::array();
            if (auto* counting = dynamic_cast<CountingAudio*>(&front->audio()))
                for (auto& name : counting->played()) played.push_back(name);
            return played;
        };
        // Headless frames are drawn only for screenshots; a window shows every one.
        hooks.gameFrame = [&](float dt) { step(dt, !front->headless()); };
        hooks.realTime = realTime;
        hooks.screenshot = [&](const std::string& png) {
            front->render();
            return front->screenshot(png);
        };
        // The loading screen opens on the first frame, before the first command.
        hooks.gameFrame(1.0f / 60.0f);
        Automation automation(hooks);
        if (options.script == "-") {
            status = automation.run(std::cin, std::cout);
        } else {
            std::ifstream in(options.script);
            if (!in) {
                std::cerr << "wordlume: cannot read the script " << options.script << "\n";
                status = 2;
            } else {
                status = automation.run(in, std::cout);
            }
        }
    } else if (options.exitAfterFirstFrame) {
        step(1.0 / 60.0, true);
    } else {
        realTime(std::numeric_limits<double>::infinity());
    }

    // Everything written is committed before the process ends.
    prefs->flush();
    e.reset();
    return status;
}

} // namespace wl
