#include "app/App.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <random>

#include "app/Automation.hpp"
#include "app/Composition.hpp"
#include "app/GameReport.hpp"
#include "app/PlatformParts.hpp"
#include "app/PrefsImport.hpp"
#include "app/SaveProblems.hpp"
#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "platform/desktop/Clocks.hpp"
#include "platform/desktop/LocalGameServices.hpp"
#include "platform/FileAccess.hpp"
#include "platform/desktop/InGameDialogs.hpp"
#include "platform/desktop/HouseAds.hpp"
#include "services/AdManager.hpp"
#include "platform/desktop/Standins.hpp"
#include "platform/desktop/StdRandom.hpp"
#include "platform/sdl/FrontEnd.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlSystem.hpp"
#include "platform/sdl/StartMessage.hpp"

namespace wl {

using namespace parts;

namespace {

std::atomic<bool> gStopRequested{false};
void onSignal(int) { gStopRequested = true; }

using SteadyClock = std::chrono::steady_clock;
// How long a script waits for the start's requests; a server that hangs is waited for no longer.
constexpr double kStartRequestsSettle = 3.0;

long peakRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long rssKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace

struct App::State {
    Options options;
    SteadyClock::time_point started = SteadyClock::now();
    int exitCode = 0;
    bool started_ = false, stopped = false, firstFrameShown = false, boardShown = false;
    double firstFrameMs = 0;

    std::string dataDir;
    std::unique_ptr<ProfileClaim> folder;
    std::unique_ptr<PlatformStore> prefs;
    std::string storeProblem;               // why the store file cannot be used ("" when it can)
    std::unique_ptr<SaveProblems> saveProblems;
    std::unique_ptr<Clock> clock;
    SettableClock* settable = nullptr;      // headless: the device clock follows game time
    OffsetClock* offset = nullptr;          // window: real time, shifted by --clock or a script
    std::unique_ptr<StdRandom> random;
    std::unique_ptr<PlatformHttp> http;
    InGameDialogs dialogs;
    std::unique_ptr<HouseAds> ads;
    std::unique_ptr<PlatformSocial> social;
    std::unique_ptr<LocalGameServices> games;
    std::unique_ptr<PlatformNotifications> notifications;
    std::unique_ptr<PlatformRemoteConfig> remote;
    std::unique_ptr<FrontEnd> front;
    std::unique_ptr<System> system;         // the platform's own (it may use the front end's), or null

    SteadyClock::time_point frameBegan = SteadyClock::now();
    double idleWait = 0;          // seconds the loop meant to wait before this frame
    bool frontBusy = false;       // the front end has work left for the next frames
    uint64_t framesDrawn = 0;
    bool skippedLast = false;     // the last frame was not drawn: the screen was about to change
    double idleDeadline = -1;     // frameDue(): seconds after the last frame when the next is due (-1: unknown)
    double idleCheckedAt = 0;     // frameDue(): when (after the last frame) that was found
    int skippedInARow = 0;
    static constexpr int kMaxSkippedFrames = 4;
    SteadyClock::time_point firstFrameAt;

    // ---- start-up steps, in the order start() runs them; each false with exitCode set
    bool openDataFolder();
    bool openStore();
    bool importPreferences();
    bool makeClock();
    bool makeServices();
    bool openFrontEnd();
    bool startGame();

    void draw();
    void afterFrameShown();
    void frame(double dt, bool draw);
    void realTime(double seconds);
    void waitForWork(double atMost = std::numeric_limits<double>::infinity());
    AutomationHooks automationHooks();
};

bool App::State::openDataFolder() {
    dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    folder = std::make_unique<ProfileClaim>(dataDir);
    if (folder->claim() == ProfileClaim::Claim::InUse) {
        showStartMessage("Wordlume is already running", folder->inUseMessage(), !options.headless);
        exitCode = 3;
        return false;
    }
    return true;
}

bool App::State::openStore() {
    prefs = makeStore(dataDir);
    if (prefs->inMemory()) storeProblem = folder->problem().empty() ? prefs->openProblem() : folder->problem();
    return true;
}

bool App::State::importPreferences() {
    if (options.importPrefs.empty()) return true;
    std::vector<std::string> faults;
    if (!storeProblem.empty()) faults = {"cannot save into " + prefs->filePath() + " because " + storeProblem};
    else faults = importPrefs(options.importPrefs, *prefs);
    if (!faults.empty() && !prefs->lastError().empty()) faults.push_back(prefs->lastError());
    if (faults.empty()) return true;
    for (auto& f : faults) std::cerr << "wordlume: --import-prefs: " << f << "\n";
    exitCode = 2;
    return false;
}

bool App::State::makeClock() {
    std::optional<DateTime> start;
    if (!options.clock.empty()) {
        SystemClock sys;
        start = parseIso8601(options.clock, sys.localOffsetMinutes());
        if (!start || !start->inRange()) {
            std::cerr << "wordlume: --clock: not an ISO 8601 time from the years 1 to 9999: " << options.clock << "\n";
            exitCode = 2;
            return false;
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
    return true;
}

bool App::State::makeServices() {
    random = std::make_unique<StdRandom>(options.seed ? *options.seed : std::random_device{}());
    http = std::make_unique<PlatformHttp>();
    // Headless, the ad network answers in the game's frames, the same on every run; so it does
    // where the services have no threads of their own (the browser).
    ads = std::make_unique<HouseAds>(0.05, options.headless || !kThreadedServices);
    social = std::make_unique<PlatformSocial>(dataDir);
    games = std::make_unique<LocalGameServices>();
    notifications = makeNotifications(dataDir, &engine().mainQueue());
    if (options.fromNotification) notifications->setLaunchIntentData(*options.fromNotification);
    remote = makeRemoteConfig(options.remoteConfig, dataDir, http.get());
    return true;
}

bool App::State::openFrontEnd() {
    front = createFrontEnd(options.headless);
    FrontEndOptions feOptions;
    feOptions.headless = options.headless;
    feOptions.dataDir = kDataFolderLasts ? dataDir : "";
    if (options.windowWidth > 0) {
        feOptions.windowWidth = options.windowWidth;
        feOptions.windowHeight = options.windowHeight;
    }
    if (!front->init(feOptions)) {
        std::cerr << "wordlume: could not start the display (try --headless)\n";
        exitCode = 1;
        return false;
    }
    return true;
}

bool App::State::startGame() {
    Services s;
    s.prefs = prefs.get();
    s.http = http.get();
    s.clock = clock.get();
    s.random = random.get();
    s.dialogs = &dialogs;
    s.audio = &front->audio();
    system = makeSystem(front->system(), dataDir);
    s.system = system ? system.get() : &front->system();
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

    // Jobs posted from other threads wake a loop that waits for events.
    engine().mainQueue().setWakeUp([fe = front.get()] { fe->wakeUp(); });
    prepareGame();
    prepareDesktopServices(*games);
    engine().loadScreen("MainMenu");
    saveProblems = std::make_unique<SaveProblems>(dialogs, [] { engine().requestQuit(); });
    if (!storeProblem.empty()) saveProblems->unusableAtStart(prefs->filePath(), storeProblem);
    return true;
}

void App::State::afterFrameShown() {
    auto sinceStart = [&] { return std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count(); };
    if (!firstFrameShown) {
        firstFrameShown = true;
        firstFrameAt = SteadyClock::now();
        firstFrameMs = sinceStart();
        if (options.stats)
            std::cerr << nlohmann::json{{"firstFrameMs", firstFrameMs}, {"peakRssKiB", peakRssKiB()}}.dump() << std::endl;
    }
    if (!boardShown && engine().screenName() == "GameScene") {
        boardShown = true;
        if (options.stats)
            std::cerr << nlohmann::json{{"playableMs", sinceStart()}, {"firstFrameMs", firstFrameMs},
                                        {"framesBefore", framesDrawn - 1}, {"peakRssKiB", peakRssKiB()}}
                             .dump()
                      << std::endl;
    }
}

void App::State::draw() {
    front->render();
    ++framesDrawn;
    afterFrameShown();
}

void App::State::frame(double dt, bool drawIt) {
    Engine& e = engine();
    frameBegan = SteadyClock::now();
    if (settable) settable->advance(dt);
    if (ads) ads->advance(dt);
    if (!front->pumpEvents()) e.requestQuit();
    // After an idle wait the frame carries all of it, so that the timer that ended the wait is
    // due; while things move, a long frame counts as at most 0.1 s, so that nothing jumps.
    e.frame(float(std::min(dt, std::max(0.1, idleWait))));
    idleWait = 0;
    prefs->retryUnsaved();
    notifications->deliverDue(clock->nowLocal(), e.paused());
    saveProblems->watchWrites(prefs->lastError());
    skippedLast = false;
    if (drawIt && e.needsDraw()) {
        // A screen about to be replaced is not drawn (the loading screen on a quick start).
        if (e.changePending() && skippedInARow < kMaxSkippedFrames) {
            ++skippedInARow;
            skippedLast = true;
        } else {
            draw();
            skippedInARow = 0;
        }
    }
    // The front end's own work (making the sounds) waits while things move at start-up.
    bool spare = firstFrameShown && (boardShown || e.secondsUntilWake() > 0 ||
                                     SteadyClock::now() - firstFrameAt > std::chrono::seconds(1));
    frontBusy = front->stepWork(spare);
}

void App::State::waitForWork(double atMost) {
    Engine& e = engine();
    if (skippedLast) return;   // the frame that is drawn follows at once
    double wake = frontBusy ? 0 : e.secondsUntilWake();
    // Writes the store could not save are tried again about once a second.
    if (prefs && !prefs->lastError().empty()) wake = std::min(wake, 1.0);
    // In the background, the next notification due is shown on time.
    if (notifications && e.paused()) wake = std::min(wake, notifications->secondsUntilNextDue(clock->nowLocal()));
    if (wake > 0) {
        // Nothing moves: wait for input, a posted job or the next timer.
        double wait = std::min(wake, atMost);
        if (std::isfinite(wait)) idleWait = wait;
        front->waitForEvents(wait);
        return;
    }
    // Something moves: the next frame 1/60 s after this one began (a vsync wait in the frame
    // may have used that time already).
    double left = 1.0 / 60.0 - std::chrono::duration<double>(SteadyClock::now() - frameBegan).count();
    if (left > 0.0005) front->waitForEvents(std::min(left, atMost));
}

// Frames paced by the wall clock, for as long as asked or until the player quits.
void App::State::realTime(double seconds) {
    Engine& e = engine();
    auto begin = SteadyClock::now(), last = begin;
    while (!e.quitRequested() && !gStopRequested) {
        auto now = SteadyClock::now();
        double elapsed = std::chrono::duration<double>(now - begin).count();
        if (elapsed >= seconds) break;
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        frame(dt, !front->headless());
        waitForWork(seconds - elapsed);
    }
}

AutomationHooks App::State::automationHooks() {
    AutomationHooks hooks;
    hooks.state = gameStateReport;
    hooks.events = takeAnalyticsEvents;
    hooks.decodeText = decodeStoredText;
    hooks.setClock = [this](const std::string& iso) {
        auto t = parseIso8601(iso, clock->localOffsetMinutes());
        if (!t || !t->inRange()) return false;
        if (settable) settable->set(*t);
        else if (offset) offset->set(*t);
        else return false;
        return true;
    };
    hooks.moveClock = [this](double secs) {
        if (!clock->nowUtc().canAddSeconds(secs)) return false;
        if (settable) settable->advance(secs);
        else if (offset) offset->advance(secs);
        return true;
    };
    hooks.sounds = [this] {
        nlohmann::json played = nlohmann::json::array();
        if (auto* counting = dynamic_cast<CountingAudio*>(&front->audio()))
            for (auto& name : counting->played()) played.push_back(name);
        return played;
    };
    hooks.opened = [this] {
        nlohmann::json links = nlohmann::json::array();
        if (auto* sys = dynamic_cast<SdlSystem*>(&front->system()))
            for (auto& url : sys->takeRecorded()) links.push_back(url);
        return links;
    };
    hooks.notifications = [this] {
        return nlohmann::json::parse(PlatformNotifications::toJson(notifications->scheduled()));
    };
    hooks.stats = [this] {
        return nlohmann::json{{"framesDrawn", framesDrawn}, {"frames", engine().frameCount()},
                              {"cpuSeconds", cpuSeconds()}, {"rssKiB", rssKiB()}, {"peakRssKiB", peakRssKiB()},
                              {"textureKiB", front->textureBytes() / 1024}};
    };
    // Headless frames are drawn only for screenshots; a window draws those that changed.
    hooks.adFill = [this](const std::string& kind, const std::string& fill) {
        static const std::map<std::string, AdKind> kinds{
            {"banner", AdKind::Banner}, {"interstitial", AdKind::Interstitial}, {"rewarded", AdKind::Rewarded}};
        static const std::map<std::string, AdFill> fills{{"fill", AdFill::Fill}, {"nofill", AdFill::NoFill}, {"fail", AdFill::Fail}};
        auto k = kinds.find(kind);
        auto f = fills.find(fill);
        if (k == kinds.end() || f == fills.end()) return false;
        ads->setFill(k->second, f->second);
        return true;
    };
    hooks.gameFrame = [this](float dt) { frame(dt, !front->headless()); };
    hooks.realTime = [this](double seconds) { realTime(seconds); };
    hooks.screenshot = [this](const std::string& png) {
        front->render();
        return front->screenshot(png);
    };
    return hooks;
}

App::App(Options options) : s_(std::make_unique<State>()) { s_->options = std::move(options); }

App::~App() {
    if (s_->started_ && !s_->stopped) stop();
}

bool App::start() {
    State& s = *s_;
    s.started = SteadyClock::now();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    bool ok = s.openDataFolder() && s.openStore() && s.importPreferences() && s.makeClock() && s.makeServices() &&
              s.openFrontEnd() && s.startGame();
    s.started_ = ok;
    return ok;
}

void App::frame(double dt) {
    s_->idleDeadline = -1;
    // Headless frames are drawn only for screenshots, and for the start-up figures.
    bool timingStart = s_->options.exitAfterFirstFrame || s_->options.exitWhenPlayable;
    s_->frame(dt, !s_->front->headless() || timingStart);
}

void App::waitForWork() { s_->waitForWork(); }

bool App::frameDue(double sinceLast) {
    State& s = *s_;
    if (s.skippedLast || s.frontBusy || s.front->eventsPending()) return true;
    // Between frames the game changes only through an event or a posted job (which wakes the
    // loop with an event), so the wake time found once holds until the next frame. It is looked
    // at again every quarter second all the same, for what changes without a word.
    constexpr double kRecheckSeconds = 0.25;
    if (s.idleDeadline < 0 || sinceLast - s.idleCheckedAt > kRecheckSeconds) {
        Engine& e = engine();
        double wake = e.secondsUntilWake();
        if (s.prefs && !s.prefs->lastError().empty()) wake = std::min(wake, 1.0);
        if (s.notifications && e.paused()) wake = std::min(wake, s.notifications->secondsUntilNextDue(s.clock->nowLocal()));
        s.idleDeadline = wake;        // timers count from the last frame: no frame, no time taken off
        s.idleCheckedAt = sinceLast;
        if (wake <= 0) return true;   // something moves
    }
    if (sinceLast < s.idleDeadline) return false;
    // The frame carries the idle time, so that the timer that ended it is due.
    s.idleWait = sinceLast;
    return true;
}

bool App::running() const { return !engine().quitRequested() && !gStopRequested; }

int App::runScript() {
    State& s = *s_;
    Automation automation(s.automationHooks());
    // The loading screen opens on the first frame, before the first command.
    s.frame(1.0 / 60.0, !s.front->headless());
    // Headless, the start's requests (the world time, remote settings) answer before the script
    // goes on, so their answers land on the same frame each run, however busy the machine is.
    if (s.front->headless() && s.http) s.http->settle(kStartRequestsSettle);
    if (s.options.script == "-") return automation.run(std::cin, std::cout);
    // A script is a file, or a pipe that ends (a shell's <(...)); a folder or a device is not.
    const FileKind kind = fileKindAt(s.options.script);
    int err = errno;  // why a missing file is missing
    const bool readable = kind == FileKind::Regular || kind == FileKind::Fifo;
    std::ifstream in;
    if (readable) {
        in.open(s.options.script, std::ios::binary);
        err = errno;
    }
    if (!readable || !in) {
        std::cerr << "wordlume: --script: cannot read " << s.options.script
                  << (kind == FileKind::Missing || readable ? ": " + std::string(std::strerror(err))
                                                            : ": it is " + describe(kind) + ", not a file")
                  << "\n";
        return 2;
    }
    return automation.run(in, std::cout);
}

int App::stop() {
    State& s = *s_;
    if (s.stopped) return s.exitCode;
    s.stopped = true;
    // Everything written is committed before the process ends; what cannot be is said.
    if (s.prefs && !s.prefs->flushAtClose() && !s.prefs->inMemory()) {
        std::cerr << "wordlume: " << s.prefs->unsavedWrites() << " changed values could not be saved: "
                  << s.prefs->lastError() << "\n";
        if (s.exitCode == 0) s.exitCode = 1;
    }
    engine().mainQueue().setWakeUp(nullptr);
    engine().reset();
    // The ad system goes before the ad network it talks to.
    AdmobController::setShared(nullptr);
    services().ads = nullptr;
    if (s.ads) s.ads.reset();
    return s.exitCode;
}

int App::exitCode() const { return s_->exitCode; }

bool App::playable() const { return s_->boardShown; }

uint64_t App::framesShown() const { return s_->framesDrawn; }

int runApp(const Options& options) {
    App app(options);
    if (!app.start()) return app.exitCode();
    int status = 0;
    if (!options.script.empty()) {
        status = app.runScript();
    } else if (options.exitAfterFirstFrame || options.exitWhenPlayable) {
        // As the desktop loop, until the first frame (or the board) is drawn, or ten seconds passed.
        auto done = [&] { return options.exitWhenPlayable ? app.playable() : app.framesShown() > 0; };
        auto begin = SteadyClock::now(), last = begin;
        while (app.running() && !done() && SteadyClock::now() - begin < std::chrono::seconds(10)) {
            auto now = SteadyClock::now();
            app.frame(std::chrono::duration<double>(now - last).count());
            last = now;
            if (!done()) app.waitForWork();
        }
    } else {
        // The desktop loop: a frame, then wait for input or the next thing due.
        auto last = SteadyClock::now();
        while (app.running()) {
            auto now = SteadyClock::now();
            app.frame(std::chrono::duration<double>(now - last).count());
            last = now;
            app.waitForWork();
        }
    }
    int stopped = app.stop();
    return status ? status : stopped;
}

} // namespace wl
