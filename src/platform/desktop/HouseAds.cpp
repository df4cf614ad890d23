#include "HouseAds.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Animator.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace wl {

namespace {

const char* kindName(AdKind k) {
    switch (k) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    }
    return "?";
}

// The game's own adverts: what else there is to play.
struct Card {
    const char* picture;
    const char* title;
    const char* text;
};
const Card kCards[] = {
    {"daily-icon", "A new puzzle every day", "Solve the daily puzzle for 10 coins. It waits for you on the board."},
    {"kids-play", "Pictures for the little ones", "Switch to the kids' pictures in the menu and play together."},
    {"logo", "Signs and logos", "Know the signs you see every day? Pick them in the menu and guess."},
    {"settings", "Dress up your board", "Pick a theme in the settings and play in new colours."},
    {"qIcon", "Quests pay coins", "Fourteen quests wait in the menu. Finish one and claim its coins."},
};
constexpr int kCardCount = int(sizeof kCards / sizeof kCards[0]);

const Color kInk{52, 40, 110, 255};
const Color kSoftInk{91, 74, 134, 255};
const Color kAdTag{255, 138, 28, 255};
const Color kWhite{255, 255, 255, 255};

Node* label(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& text, TextStyle style) {
    Node* n = parent->createChild(name);
    n->setPosition(at);
    n->setSize(size);
    n->setText(text).style = style;
    return n;
}

// The orange "Ad" tag every house advert carries.
void adTag(Node* parent, Vec2 at, float scale = 1) {
    Node* tag = parent->createChild("adTag");
    tag->setPosition(at);
    tag->setSize({64 * scale, 36 * scale});
    tag->setFill(kAdTag, 18 * scale);
    label(tag, "adTagText", {32 * scale, 18 * scale}, {60 * scale, 34 * scale}, "Ad",
          TextStyle{FontFace::Title, 24 * scale, kWhite, TextAlign::Center, true, false});
}

// The countdown and close button of a full-screen advert, on real time (the game may be stopped).
class HouseAdView : public Behaviour {
public:
    using Network = std::function<void(std::function<void()>)>;   // runs on the network's thread
    HouseAdView(AdKind kind, AdEvents events, Network network, std::function<void(AdEvents&, bool paid)> closed)
        : kind_(kind), events_(std::move(events)), network_(std::move(network)), closed_(std::move(closed)) {
        setRealTime(true);
    }
    std::string className() const override { return "HouseAdView"; }
    void update(float dt) override {
        if (done_) return;
        elapsed_ += dt;
        Node* close = node()->find("adClose");
        Node* count = node()->find("adCountdown");
        if (kind_ == AdKind::Interstitial) {
            if (close && !close->activeSelf() && elapsed_ >= HouseAds::kInterstitialCloseAfter) close->show();
            return;
        }
        const float left = HouseAds::kRewardedSeconds - elapsed_;
        if (left > 0) {
            if (count) count->setText("Reward in " + std::to_string(int(std::ceil(left))));
            if (Node* bar = node()->find("adProgressFill"))
                bar->setSize({440 * std::min(1.0f, elapsed_ / HouseAds::kRewardedSeconds), 18});
            return;
        }
        if (!paid_) {
            paid_ = true;
            if (count) count->setText("Reward earned!");
            if (Node* bar = node()->find("adProgressFill")) bar->setSize({440, 18});
            if (Node* note = node()->find("adNote")) note->setText("Close the advert to collect it.");
            // The network reports the reward from its own thread.
            if (auto paid = events_.onPaid) network_([paid] { paid(1, "coins"); });
        }
    }
    void close() {
        if (done_) return;
        done_ = true;
        closed_(events_, paid_);
        node()->destroy();
    }

private:
    AdKind kind_;
    AdEvents events_;
    Network network_;
    std::function<void(AdEvents&, bool)> closed_;
    float elapsed_ = 0;
    bool paid_ = false, done_ = false;
};

} // namespace

HouseAds::HouseAds(double answerSeconds, bool paced) : paced_(paced || !kNetworkThread), answerSeconds_(answerSeconds) {
    if (kNetworkThread) worker_ = std::thread([this] { workerLoop(); });
}

HouseAds::~HouseAds() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    idle_.notify_all();
    if (worker_.joinable()) worker_.join();
}

double HouseAds::now() {
    if (paced_) return pacedNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

void HouseAds::later(double seconds, std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        const double due = now() + seconds;
        auto at = std::upper_bound(jobs_.begin(), jobs_.end(), due, [](double t, const auto& job) { return t < job.first; });
        jobs_.insert(at, {due, std::move(work)});
    }
    wake_.notify_all();
}

void HouseAds::advance(double dt) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!paced_) return;
    pacedNow_ += dt;
    if (!kNetworkThread) {
        // No thread to hand them to: the answers due are given here, on the caller's thread.
        while (!stopping_ && !jobs_.empty() && jobs_.front().first <= pacedNow_) {
            auto work = std::move(jobs_.front().second);
            jobs_.pop_front();
            lock.unlock();
            work();
            lock.lock();
        }
        return;
    }
    wake_.notify_all();
    idle_.wait(lock, [&] { return stopping_ || (!running_ && (jobs_.empty() || jobs_.front().first > pacedNow_)); });
}

void HouseAds::workerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (jobs_.empty() || (paced_ && jobs_.front().first > pacedNow_)) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        if (!paced_) {
            const double wait = jobs_.front().first - now();
            if (wait > 0) {
                wake_.wait_for(lock, std::chrono::duration<double>(wait));
                continue;
            }
        }
        auto work = std::move(jobs_.front().second);
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        work();
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

void HouseAds::initialize(std::function<void(bool ok)> done) {
    logInfo("ads: the house-ad network starts (the game's own adverts, nothing leaves this machine)");
    later(answerSeconds_, [done = std::move(done)] {
        if (done) done(true);
    });
}

void HouseAds::load(AdKind kind, const std::string& adUnitId, std::function<void(bool ok, const std::string& error)> done) {
    AdFill fill;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slot(kind).unit = adUnitId;
        fill = slot(kind).fill;
    }
    logInfo(std::string("ads: ") + kindName(kind) + " asked for ad unit \"" + adUnitId + "\"");
    later(answerSeconds_, [this, kind, fill, done = std::move(done)] {
        std::string error;
        if (fill == AdFill::NoFill) error = "Code 3: No fill. The house-ad network has no advert for this unit now.";
        if (fill == AdFill::Fail) error = "Code 0: Internal error. The house-ad network could not answer.";
        if (error.empty()) {
            std::lock_guard<std::mutex> lock(mutex_);
            slot(kind).loaded = true;
        }
        if (kind == AdKind::Banner && error.empty()) {
            // The banner view is the game's to draw: it shows once the main thread takes it.
            engine().mainQueue().post([this] { buildBanner(); });
        }
        if (done) done(error.empty(), error);
    });
}

bool HouseAds::isLoaded(AdKind kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    return slot(kind).loaded;
}

bool HouseAds::canShow(AdKind kind) {
    if (kind != AdKind::Banner && fullScreen_) return false;   // one full-screen advert at a time
    return isLoaded(kind);
}

void HouseAds::destroy(AdKind kind) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slot(kind).loaded = false;
    }
    if (kind == AdKind::Banner) {
        if (Node* b = banner_.get()) b->destroy();
        banner_ = NodeRef();
        bannerVisible_ = false;
    }
}

void HouseAds::setFill(AdKind kind, AdFill fill) {
    std::lock_guard<std::mutex> lock(mutex_);
    slot(kind).fill = fill;
}

void HouseAds::setBannerVisible(bool visible) {
    bannerVisible_ = visible;
    if (Node* b = banner_.get()) b->setActive(visible);
}

void HouseAds::buildBanner() {
    if (banner_) return;
    bannerVisible_ = true;
    const Card& c = kCards[shownCount_++ % kCardCount];
    // The standard banner's 320 x 50 proportion, at the bottom of the screen.
    const float w = 320, h = 50;
    Node* b = engine().overlay().root()->createChild("houseAdBanner");
    b->setPosition({kDesignWidth / 2, kDesignHeight - h / 2 - 2});
    b->setSize({w, h});
    b->setFill(Color{255, 252, 245, 250}, 12);
    b->setBlocksTaps(true);
    Node* icon = b->createChild("adIcon");
    icon->setPosition({28, h / 2});
    icon->setSize({38, 38});
    icon->setSprite(c.picture);
    label(b, "adTitle", {152, h / 2}, {196, h - 8}, c.title,
          TextStyle{FontFace::Title, 17, kInk, TextAlign::Left, true, true});
    adTag(b, {w - 30, h / 2}, 0.7f);
    banner_ = NodeRef(b);
}

bool HouseAds::show(AdKind kind, AdEvents events) {
    if (kind == AdKind::Banner) {
        setBannerVisible(true);
        return banner_.get() != nullptr;
    }
    if (!canShow(kind)) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        logInfo(std::string("ads: showing a house ") + kindName(kind) + " advert for ad unit \"" + slot(kind).unit + "\"");
        slot(kind).loaded = false;   // a shown advert is used up
    }
    buildFullScreen(kind, std::move(events));
    return true;
}

void HouseAds::buildFullScreen(AdKind kind, AdEvents events) {
    const Card& c = kCards[shownCount_++ % kCardCount];
    const bool rewarded = kind == AdKind::Rewarded;
    Node* dim = engine().overlay().root()->createChild(rewarded ? "houseAdRewarded" : "houseAdInterstitial");
    dim->setPivot({0, 0});
    dim->setSize({kDesignWidth, kDesignHeight});
    dim->setFill(Color{20, 12, 58, 235});
    dim->setBlocksTaps(true);
    dim->setFocusScope(FocusScope::Open);
    dim->setFirstFocus("adClose");

    const float W = 600, H = rewarded ? 860 : 720;
    Node* card = dim->createChild("adCard");
    card->setPosition({kDesignWidth / 2, kDesignHeight / 2});
    card->setSize({W, H});
    card->setFill(Color{255, 252, 245, 255}, 40);
    card->setBlocksTaps(true);
    auto& anim = card->ensureAnimator();
    anim.setRealTime(true);
    anim.addState("ShowAni", Animator::State{0.25f, false, {{"scale", 0.85f, 1.0f, 0, -1, Ease::OutBack}, {"alpha", 0, 1, 0, -1, Ease::OutQuad}}});
    anim.play("ShowAni");

    adTag(card, {62, 48});
    Node* halo = card->createChild("adHalo");
    halo->setPosition({W / 2, 270});
    halo->setSize({300, 300});
    halo->setFill(Color{255, 214, 102, 90}, 150);
    Node* icon = halo->createChild("adIcon");
    icon->setPosition({150, 150});
    icon->setSize({220, 220});
    icon->setSprite(c.picture);
    label(card, "adTitle", {W / 2, 480}, {W - 80, 70}, c.title, TextStyle{FontFace::Title, 42, kInk, TextAlign::Center, true, false});
    label(card, "adText", {W / 2, 570}, {W - 100, 100}, c.text, TextStyle{FontFace::Text, 28, kSoftInk, TextAlign::Center, false, true});
    label(card, "adBy", {W / 2, H - 50}, {W - 80, 36}, "An advert for Wordlume, from Wordlume",
          TextStyle{FontFace::Text, 22, Color{150, 140, 180, 255}, TextAlign::Center, false, false});

    if (rewarded) {
        Node* track = card->createChild("adProgress");
        track->setPosition({W / 2, 680});
        track->setSize({440, 18});
        track->setFill(Color{230, 224, 245, 255}, 9);
        Node* fill = track->createChild("adProgressFill");
        fill->setPivot({0, 0.5f});
        fill->setPosition({0, 9});
        fill->setSize({0, 18});
        fill->setFill(Color{88, 186, 108, 255}, 9);
        label(card, "adCountdown", {W / 2, 730}, {W - 80, 56}, "Reward in 5",
              TextStyle{FontFace::Title, 36, Color{60, 150, 80, 255}, TextAlign::Center, true, false});
        label(card, "adNote", {W / 2, 778}, {W - 80, 36}, "Closing early earns no reward.",
              TextStyle{FontFace::Text, 22, kSoftInk, TextAlign::Center, false, false});
    }

    Node* close = card->createChild("adClose");
    close->setPosition({W - 52, 52});
    close->setSize({72, 72});
    close->setSprite("close");
    if (!rewarded) close->hide();

    auto opened = events.onOpened;
    auto network = [this](std::function<void()> work) { later(0, std::move(work)); };
    auto* view = dim->addBehaviour<HouseAdView>(kind, std::move(events), network, [this](AdEvents& ev, bool) {
        fullScreen_ = NodeRef();
        // The player closed it: the network says so from its own thread.
        auto onClosed = ev.onClosed;
        later(0, [onClosed] {
            if (onClosed) onClosed();
        });
    });
    close->makeButton().onTap = [view] { view->close(); };
    fullScreen_ = NodeRef(dim);
    // Opened, from the network's thread.
    later(0, [opened] {
        if (opened) opened();
    });
}

void HouseAds::closeShowing() {
    if (Node* n = fullScreen_.get())
        if (auto* v = n->getBehaviour<HouseAdView>()) v->close();
}

} // namespace wl
