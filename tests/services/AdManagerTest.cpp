// The ad system over a network the test answers: what the board and the panels get from it.
#include <thread>

#include <gtest/gtest.h>

#include "core/CoreFixture.hpp"
#include "core/GameEvents.hpp"
#include "engine/Engine.hpp"
#include "platform/desktop/HouseAds.hpp"
#include "services/AdManager.hpp"
#include "services/AnalyticsManager.hpp"

namespace wl::test {

namespace {

// A network whose answers the test gives, each from a thread of its own, as a real client's come.
class ScriptedAds : public Ads {
public:
    void initialize(std::function<void(bool)> done) override { init = std::move(done); }
    void load(AdKind kind, const std::string& unit, std::function<void(bool, const std::string&)> done) override {
        units.push_back(unit);
        loads[int(kind)].push_back(std::move(done));
    }
    bool isLoaded(AdKind kind) override { return loaded[int(kind)]; }
    bool canShow(AdKind kind) override { return loaded[int(kind)]; }
    bool show(AdKind kind, AdEvents events) override {
        if (!loaded[int(kind)]) return false;
        loaded[int(kind)] = false;
        shown[int(kind)].push_back(std::move(events));
        return true;
    }
    void destroy(AdKind kind) override { loaded[int(kind)] = false; }
    void setBannerVisible(bool v) override { bannerVisible = v; }

    static void fromAnotherThread(const std::function<void()>& fn) { std::thread(fn).join(); }
    void start() { fromAnotherThread([&] { init(true); }); }
    // Answers the oldest load of that kind.
    void answer(AdKind kind, bool ok, const std::string& error = {}) {
        auto& q = loads[int(kind)];
        ASSERT_FALSE(q.empty());
        auto done = std::move(q.front());
        q.erase(q.begin());
        if (ok) loaded[int(kind)] = true;
        fromAnotherThread([&] { done(ok, error); });
    }
    AdEvents& last(AdKind kind) { return shown[int(kind)].back(); }

    std::function<void(bool)> init;
    std::vector<std::function<void(bool, const std::string&)>> loads[3];
    std::vector<AdEvents> shown[3];
    bool loaded[3] = {false, false, false};
    bool bannerVisible = false;
    std::vector<std::string> units;
};

class AdManagerTest : public CoreTest {
protected:
    AdManagerTest() {
        engine().reset();
        services().ads = &net;
        AdmobController::setShared(std::make_unique<AdmobController>(&net, false));
        loadCatalogue();
        gsm().createDefaultGameState();
        AnalyticsManager::instance().takeEvents();
    }
    ~AdManagerTest() override {
        AdmobController::setShared(nullptr);
        engine().reset();
    }
    AdManager& ads() { return AdManager::instance(); }
    AdmobController& ctl() { return AdmobController::shared(); }
    // The network started and holds one interstitial and one rewarded video.
    void ready() {
        ads().preLoadAds();
        net.start();
        fakes.pump();
        net.answer(AdKind::Interstitial, true);
        net.answer(AdKind::Rewarded, true);
        fakes.pump();
    }
    std::vector<std::string> events() {
        std::vector<std::string> names;
        for (auto& ex : AnalyticsManager::instance().takeExceptions()) names.push_back("Exception: " + ex);
        for (auto& e : AnalyticsManager::instance().takeEvents()) names.push_back(e.name);
        return names;
    }
    void paid(const AdEvents& e) { ScriptedAds::fromAnotherThread([&] { e.onPaid(1, "coins"); }); }
    void closed(const AdEvents& e) { ScriptedAds::fromAnotherThread([&] { e.onClosed(); }); }
    int alerts(const std::string& message) {
        int n = 0;
        for (auto& d : fakes.dialogs.shown()) n += d.message == message;
        return n;
    }
    ScriptedAds net;
};

} // namespace

TEST_F(AdManagerTest, InterstitialsCountIntoTheWalletOncePerShowAndReloadAfterClosing) {
    // Asked before the network has started: requested, none there.
    ads().showAd();
    EXPECT_EQ(events(), (std::vector<std::string>{"Ad_Req", "No_Ad"}));
    ready();
    ads().showBannerAds();
    net.answer(AdKind::Banner, true);
    ASSERT_EQ(net.units, (std::vector<std::string>{"wordlume-house/interstitial-between-levels",
                                                   "wordlume-house/rewarded-free-coins", "wordlume-house/banner-board"}));

    ads().showAd();
    EXPECT_EQ(events(), (std::vector<std::string>{"Ad_Req", "Ad_Shown"}));
    EXPECT_EQ(gsm().freeAdCount(), 1);
    EXPECT_FALSE(net.bannerVisible);
    EXPECT_EQ(fakes.prefs.durable().count(UserInfo::ZOQ_ADS_COUNT), 1u);
    // The shown one is used up until the next load, which starts when it closes.
    ads().showAd();
    EXPECT_EQ(events(), (std::vector<std::string>{"Ad_Req", "No_Ad"}));
    EXPECT_EQ(gsm().freeAdCount(), 1);
    closed(net.last(AdKind::Interstitial));
    fakes.pump();
    EXPECT_TRUE(net.bannerVisible);
    net.answer(AdKind::Interstitial, true);
    fakes.pump();
    ads().showAd();
    EXPECT_EQ(gsm().freeAdCount(), 2);
}

TEST_F(AdManagerTest, APlayerWithoutAdsGetsNoInterstitialNorBannerButStillRewardedVideos) {
    ZOQUtill::saveEncryptedValue(GameStateManager::ZOQ_KEY_ADS, "0");
    restart();
    ready();
    events();
    ads().showAd();
    ads().showBannerAds();
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(net.loads[int(AdKind::Banner)].empty());
    EXPECT_EQ(gsm().freeAdCount(), 0);
    EXPECT_TRUE(ads().isRewardedAdAvailable());
}

TEST_F(AdManagerTest, TheStandardVideoPaysFifteenOnceOnTheMainThreadAsOneSave) {
    ready();
    const int64_t before = gsm().getCoins();
    ads().showRewardedVideo(static_cast<BoardLink*>(nullptr));
    EXPECT_EQ(events(), (std::vector<std::string>{"R_Ad_Req", "R_Ad_Shown"}));
    EXPECT_FALSE(ads().isRewardedAdAvailable());
    AdEvents video = net.last(AdKind::Rewarded);
    int achievements = 0;
    auto l = gameEvents().listen<RewardedVideoPaid>([&](const RewardedVideoPaid&) { ++achievements; });
    // Closed first, then paid twice: one payout.
    closed(video);
    paid(video);
    paid(video);
    EXPECT_EQ(gsm().getCoins(), before);   // nothing happens off the main thread
    fakes.prefs.resetFlushCount();
    fakes.pump();
    EXPECT_EQ(gsm().getCoins(), before + 15);
    EXPECT_TRUE(gsm().videoAdWatched());
    EXPECT_EQ(achievements, 1);
    EXPECT_EQ(alerts("You have earned 15 Coins."), 1);
    EXPECT_EQ(fakes.dialogs.top()->title, "Congratulations");
    EXPECT_EQ(fakes.dialogs.top()->labels(), (std::vector<std::string>{"OK"}));
    EXPECT_EQ(fakes.prefs.flushCount(), 1);
    // The next video is loaded, so the video buttons work again.
    net.answer(AdKind::Rewarded, true);
    fakes.pump();
    EXPECT_TRUE(ads().isRewardedAdAvailable());
}

TEST_F(AdManagerTest, ABonusBelongsToItsOwnVideo) {
    ready();
    const int64_t before = gsm().getCoins();
    int bonuses = 0;
    // A bonus video closed before it paid: its bonus is gone, and the next standard video pays 15.
    ads().showRewardedVideo([&] { ++bonuses; });
    EXPECT_EQ(events(), (std::vector<std::string>{"R_Ad_Req", "Bonus_Rewarded_Video", "R_Ad_Shown"}));
    closed(net.last(AdKind::Rewarded));
    fakes.pump();
    net.answer(AdKind::Rewarded, true);
    fakes.pump();
    ads().showRewardedVideo(static_cast<BoardLink*>(nullptr));
    paid(net.last(AdKind::Rewarded));
    closed(net.last(AdKind::Rewarded));
    fakes.pump();
    EXPECT_EQ(bonuses, 0);
    EXPECT_EQ(gsm().getCoins(), before + 15);

    // A bonus video that pays after its close still runs its bonus, once, with no coins nor alert.
    net.answer(AdKind::Rewarded, true);
    fakes.pump();
    fakes.dialogs.clear();
    ads().showRewardedVideo([&] { ++bonuses; });
    AdEvents bonusVideo = net.last(AdKind::Rewarded);
    closed(bonusVideo);
    paid(bonusVideo);
    paid(bonusVideo);
    fakes.pump();
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(gsm().getCoins(), before + 15);
    EXPECT_TRUE(fakes.dialogs.shown().empty());
}

TEST_F(AdManagerTest, LoadFailuresAreReportedWithTheirErrorAndLeaveNothingToShow) {
    ads().preLoadAds();
    net.start();
    fakes.pump();
    net.answer(AdKind::Interstitial, false, "Code 3: No fill.");
    net.answer(AdKind::Rewarded, false, "Code 0: Internal error.");
    fakes.pump();
    ads().showBannerAds();
    net.answer(AdKind::Banner, false, "Code 2: Network error.");
    fakes.pump();
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "Exception: Intersitial ad failed to load an ad with error : Code 3: No fill.",
                            "Exception: Rewarded ad failed to load an ad with error : Code 0: Internal error.",
                            "Exception: Banner ad failed to load an ad with error : Code 2: Network error."}));
    EXPECT_FALSE(ads().isRewardedAdAvailable());
    ads().showRewardedVideo(static_cast<BoardLink*>(nullptr));
    EXPECT_EQ(events(), (std::vector<std::string>{"R_Ad_Req", "NO_R_Ad"}));
    // No retry: nothing more was asked of the network.
    EXPECT_TRUE(net.loads[int(AdKind::Interstitial)].empty());
    EXPECT_TRUE(net.loads[int(AdKind::Rewarded)].empty());
}

TEST_F(AdManagerTest, TheBannerAskedForBeforeTheNetworkStartedComesOnceItHas) {
    ads().hideBannerAds();          // before it ever existed: nothing
    ads().showBannerAds();
    EXPECT_TRUE(net.loads[int(AdKind::Banner)].empty());
    ready();
    ASSERT_EQ(net.loads[int(AdKind::Banner)].size(), 1u);
    net.answer(AdKind::Banner, true);
    ads().hideBannerAds();
    ads().showBannerAds();
    EXPECT_TRUE(net.bannerVisible);
    EXPECT_TRUE(net.loads[int(AdKind::Banner)].empty());   // made once
}

// The desktop's house network: answers come later from its own thread; a rewarded advert pays
// after its countdown, not before, and a closed one is no longer there.
TEST_F(AdManagerTest, TheHouseNetworkPaysAfterItsCountdownAndAnswersFromItsOwnThread) {
    AdmobController::setShared(nullptr);
    HouseAds house(0.01);
    services().ads = &house;
    Scene screen("GameScene");
    auto settle = [&] {
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            fakes.pump();
            engine().mainQueue().runPending();
        }
    };
    house.setFill(AdKind::Interstitial, AdFill::NoFill);
    ads().preLoadAds();
    settle();
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "Exception: Intersitial ad failed to load an ad with error : Code 3: No fill. The house-ad network has no advert for this unit now."}));
    ASSERT_TRUE(ads().isRewardedAdAvailable());
    const int64_t before = gsm().getCoins();
    ads().showRewardedVideo(static_cast<BoardLink*>(nullptr));
    Node* view = engine().overlay().root()->find("houseAdRewarded");
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 60 * 4 + 3; ++i) engine().overlay().update(1.0f / 60);
    settle();
    EXPECT_EQ(gsm().getCoins(), before);          // 4 of its 5 seconds
    EXPECT_EQ(view->find("adCountdown")->text()->text, "Reward in 1");
    for (int i = 0; i < 60; ++i) engine().overlay().update(1.0f / 60);
    settle();
    EXPECT_EQ(gsm().getCoins(), before + 15);
    house.closeShowing();
    settle();
    EXPECT_EQ(gsm().getCoins(), before + 15);
    EXPECT_TRUE(ads().isRewardedAdAvailable());   // the next one, loaded after the close
    AdmobController::setShared(nullptr);
}

} // namespace wl::test
