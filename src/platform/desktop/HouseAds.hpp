#pragma once
// The desktop's ad network: the game's own house adverts (the daily puzzle, the kids and logo
// pictures, the themes, the quests), clearly labelled "Ad" and drawn by the game, behind the
// same interface a real network has. Nothing leaves the machine: no traffic, no tracking, no
// identifiers.
//
// It answers like a real client: starting and loading finish a little later and report on the
// network's own thread, as do the opened, paid and closed events of a shown advert. A shown
// advert is used up until the next load. What the next loads of each kind get is set with
// setFill ("ads rewarded nofill" in the automation): an advert, no fill, or a failure.
//
// Paced (the headless game): the network's time is the game's frames, so a script gets the same
// answers at the same frames on every run; advance() hands the due answers to the network's
// thread and waits until it has given them. A build without threads (the browser) is always
// paced, and advance() gives the answers itself.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Node.hpp"
#include "platform/OutsideServices.hpp"

namespace wl {

enum class AdFill { Fill, NoFill, Fail };

class HouseAds : public Ads {
public:
    // Seconds the network takes to start and to load an advert.
    explicit HouseAds(double answerSeconds = 0.05, bool paced = false);
    ~HouseAds() override;

    void initialize(std::function<void(bool ok)> done) override;
    void load(AdKind kind, const std::string& adUnitId,
              std::function<void(bool ok, const std::string& error)> done) override;
    bool isLoaded(AdKind kind) override;
    bool canShow(AdKind kind) override;
    // On the main thread: draws the advert over the game.
    bool show(AdKind kind, AdEvents events) override;
    void destroy(AdKind kind) override;
    void setBannerVisible(bool visible) override;

    void setFill(AdKind kind, AdFill fill);
    static constexpr float kInterstitialCloseAfter = 2;   // seconds before its close button shows
    static constexpr float kRewardedSeconds = 5;          // the rewarded "video"

    // Paced only: the network's clock moves on by dt; returns once the answers due are given.
    void advance(double dt);
    // Closes what shows (its events follow as a player's close would); for the tests.
    void closeShowing();

private:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kNetworkThread = false;
#else
    static constexpr bool kNetworkThread = true;
#endif
    struct Slot {
        bool loaded = false;
        AdFill fill = AdFill::Fill;
        std::string unit;
    };
    Slot& slot(AdKind k) { return slots_[int(k)]; }
    // Runs work on the network's thread after the given delay.
    void later(double seconds, std::function<void()> work);
    void workerLoop();
    void buildBanner();
    void buildFullScreen(AdKind kind, AdEvents events);

    std::mutex mutex_;
    std::condition_variable wake_;
    double now();                   // the network's clock, in seconds
    std::condition_variable idle_;
    std::deque<std::pair<double, std::function<void()>>> jobs_;
    bool stopping_ = false, paced_ = false, running_ = false;
    double pacedNow_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    Slot slots_[3];
    double answerSeconds_;
    bool bannerVisible_ = false;
    int shownCount_ = 0;            // which card comes next
    NodeRef banner_, fullScreen_;
    std::thread worker_;
};

} // namespace wl
