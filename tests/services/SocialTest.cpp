// Analytics, sharing, feedback, rating and achievements, with the desktop's own services (the
// event log, the social network's web share, the local game service) over the test fakes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/AppMacros.hpp"
#include "core/CoreFixture.hpp"
#include "core/GameEvents.hpp"
#include "core/UserInfo.hpp"
#include "platform/UrlEncoding.hpp"
#include "platform/desktop/DesktopSocial.hpp"
#include "platform/desktop/EventLog.hpp"
#include "platform/desktop/LocalGameServices.hpp"
#include "services/AnalyticsManager.hpp"
#include "services/GoogleGameService.hpp"
#include "services/SocialManager.hpp"
#include "services/facebookHandler.hpp"

namespace wl::test {

namespace {

namespace fs = std::filesystem;

struct Reports : ZOQDelegate {
    void taskDone(int32_t t, const std::string&) override { log.push_back("done " + std::to_string(t)); }
    void taskNotDone(int32_t t, const std::string&) override { log.push_back("not done " + std::to_string(t)); }
    std::vector<std::string> log;
};

// A social network whose answers the test decides.
struct ScriptedSocial : Social {
    bool isInitialized() override { return false; }
    void initialize(std::function<void(bool)> done) override {
        ++inits;
        done(true);
    }
    void activateApp() override { ++activations; }
    bool isLoggedIn() override { return loggedIn; }
    bool canPublish() override { return false; }
    void logIn(const std::vector<std::string>& p, std::function<void(const SocialResult&)> done) override {
        logins.push_back(p);
        loggedIn = true;
        done(loginResult);
    }
    void shareLink(const std::string&, const std::string&, const std::string&, const std::string&,
                   std::function<void(const SocialResult&)> done) override {
        ++shares;
        done(shareResult);
    }
    void postPhoto(const std::string&, const std::string&, const std::string&, std::function<void(const SocialResult&)> done) override {
        done(shareResult);
    }
    void logAppEvent(const std::string& name, const std::map<std::string, std::string>&) override { sent.push_back(name); }
    bool loggedIn = false;
    SocialResult loginResult, shareResult;
    int inits = 0, activations = 0, shares = 0;
    std::vector<std::vector<std::string>> logins;
    std::vector<std::string> sent;
};

// The local game service, counting the reports it is given.
struct CountingGameServices : LocalGameServices {
    int reports = 0;
    void reportAchievement(const std::string& id, double p, std::function<void(bool)> done) override {
        ++reports;
        LocalGameServices::reportAchievement(id, p, std::move(done));
    }
};

class SocialTest : public CoreTest {
protected:
    SocialTest() {
        loadCatalogue();
        gsm().createDefaultGameState();
        services().gameServices = &games;
        services().social = &social;
        SocialManager::resetInstance();
        AnalyticsManager::instance().takeEvents();
    }
    ~SocialTest() override {
        services().gameServices = nullptr;
        services().social = nullptr;
        SocialManager::resetInstance();
    }
    SocialManager& sm() { return SocialManager::instance(); }
    std::vector<std::string> names() {
        std::vector<std::string> n;
        for (auto& e : AnalyticsManager::instance().takeEvents()) n.push_back(e.name);
        return n;
    }
    std::map<std::string, std::string> book() {
        fakes.pump();
        return games.unlocked();
    }
    CountingGameServices games;
    ScriptedSocial social;
};

TEST_F(SocialTest, EventsCarryTheCommonParametersAndTheirOwn) {
    gsm().updateCategory(UserInfo::KID_CAT);
    AnalyticsManager& a = AnalyticsManager::instance();
    a.LogSubLevelCompleted("3-2");
    a.LogSubLevelCompleted("7");
    a.LogServerTimeError("404");
    a.logAllLevelsCompleted(9);   // no such category: nothing
    a.logAllLevelsCompleted(UserInfo::LOGO_CAT);
    auto events = a.takeEvents();
    ASSERT_EQ(events.size(), 4u);
    const std::map<std::string, std::string> envelope{{"Internet", "1"}, {"TestEvent", "0"}, {"ShowAds", "1"}};
    auto with = [&](std::map<std::string, std::string> p) {
        p.insert(envelope.begin(), envelope.end());
        return p;
    };
    EXPECT_EQ(events[0], (AnalyticsEvent{"LevelUp", with({{"MainLevel", "3"}, {"SubLevel", "2"}, {"Level", "3-2"}, {"Category", "Kid"}})}));
    EXPECT_EQ(events[1], (AnalyticsEvent{"LevelUp", with({{"Level", "7"}, {"Category", "Kid"}})}));
    EXPECT_EQ(events[2], (AnalyticsEvent{"STE_Err_404", envelope}));
    EXPECT_EQ(events[3].name, "LZOQ_ALL_LELVEL_COMPLETES");
    EXPECT_EQ(social.sent, (std::vector<std::string>{"LevelUp", "LevelUp", "STE_Err_404", "LZOQ_ALL_LELVEL_COMPLETES"}));

    // A test build marks every event and says nothing about adverts; no network is "0".
    gsm().isTesting = true;
    fakes.system.networkReachable = false;
    a.logEvent("GameLayerScreen");
    EXPECT_EQ(a.takeEvents().at(0).params, (std::map<std::string, std::string>{{"Internet", "0"}, {"TestEvent", "1"}}));
}

TEST_F(SocialTest, GameEventsAreLoggedInOrderAndAMainLevelBeforeItsAchievement) {
    gameEvents().send(HintUsed{Hint::ExposeLetter});
    gameEvents().send(HintUsed{Hint::FirstPicture});
    gameEvents().send(ShareButtonClicked{});
    gameEvents().send(ResetLettersUsed{});
    gameEvents().send(QuestClaimed{7});
    gameEvents().send(DailyRewardClaimed{3});
    gameEvents().send(OpenedFromNotification{1});
    gameEvents().send(TutorialProgress{TutorialStep::EndedByBackKey});
    gameEvents().send(AdHappened{AdNews::NoRewardedReady});
    gameEvents().send(MainLevelCompleted{7});
    EXPECT_EQ(names(), (std::vector<std::string>{"EXPOSE_LETTER", "F_PIC", "ShareBtn", "ResetBtn", "Quest_7", "RWD_CLAIM3",
                                                 "NOIF_1", "T_F_Skip", "NO_R_Ad", "MainLevelUp"}));
    EXPECT_TRUE(book().empty());   // level 7 earns nothing

    std::vector<std::string> order;
    auto l = gameEvents().listen<MainLevelCompleted>([&](const MainLevelCompleted&) {
        order.push_back(AnalyticsManager::instance().events().empty() ? "achievement first" : "event first");
    });
    gameEvents().send(MainLevelCompleted{30});
    EXPECT_EQ(order, std::vector<std::string>{"event first"});
    auto got = book();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got.count(GoogleGameService::achievement_level_30));
}

TEST_F(SocialTest, TheFirstSolvedLevelEarnsFirstStepsOnceALaunchAndALevelUpDoesNot) {
    // A new main level is never 1: reaching level 2 earns nothing.
    gameEvents().send(MainLevelCompleted{2});
    EXPECT_TRUE(book().empty());

    gameEvents().send(SubLevelCompleted{"1-1"});
    EXPECT_EQ(names(), (std::vector<std::string>{"MainLevelUp", "LevelUp"}));
    gameEvents().send(SubLevelCompleted{"1-2"});
    auto got = book();
    EXPECT_EQ(games.reports, 1) << "once a launch is enough";
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got.count(GoogleGameService::achievement_level_1));

    // The next launch reports it again at its first solved level (a player who had solved levels
    // before it could be earned gets it then); the book keeps the first moment.
    SocialManager::resetInstance();
    gameEvents().send(SubLevelCompleted{"5-3"});
    EXPECT_EQ(book(), got);
    EXPECT_EQ(games.reports, 2);
}

TEST_F(SocialTest, TextsInLinksAreEncodedWhateverTheyHold) {
    struct Case { std::string text, form, percent; };
    for (const Case& c : {Case{"a b", "a+b", "a%20b"}, Case{"say \"hi\" & 'bye'", "say+%22hi%22+%26+%27bye%27", "say%20%22hi%22%20%26%20%27bye%27"},
                          Case{"#1?x=2+3", "%231%3Fx%3D2%2B3", "%231%3Fx%3D2%2B3"}, Case{"one\ntwo\r\n", "one%0Atwo%0D%0A", "one%0Atwo%0D%0A"},
                          Case{"Zoë → 日本", "Zo%C3%AB+%E2%86%92+%E6%97%A5%E6%9C%AC", "Zo%C3%AB%20%E2%86%92%20%E6%97%A5%E6%9C%AC"},
                          Case{"a-b.c_d~e", "a-b.c_d~e", "a-b.c_d~e"}}) {
        EXPECT_EQ(formEncode(c.text), c.form) << c.text;
        EXPECT_EQ(percentEncode(c.text), c.percent) << c.text;
        EXPECT_EQ(SocialManager::MyEscapeURL(c.text), c.percent) << c.text;
        EXPECT_EQ(formDecode(c.form), c.text);
        EXPECT_EQ(formDecode(c.percent), c.text);
    }
    EXPECT_EQ(formDecode("100%"), "100%");   // not an escape: kept
}

TEST_F(SocialTest, TheFeedbackMailHasItsFiveLinesForThePlayer) {
    ZOQUtill::saveEncryptedValue("mlvalue", "3");
    ZOQUtill::saveEncryptedValue("slvalue", "2");
    ZOQUtill::saveEncryptedValue("value", "150");
    restart();
    ASSERT_EQ(gsm().getUserLevel(), "3-2");
    ASSERT_EQ(gsm().getCoins(), 150);
    Reports r;
    sm().sendEmail(&r);
    ASSERT_EQ(fakes.system.openedUrls.size(), 1u);
    const std::string url = fakes.system.openedUrls[0];
    const std::string subject = "Wordlume%20%7C%20Android%20%7C%200.1.0";
    const std::string head = "mailto:feedback@wordlume.app?subject=" + subject + "&body=";
    ASSERT_EQ(url.substr(0, head.size()), head);
    const std::string body = url.substr(head.size());
    EXPECT_EQ(body.find_first_of("&# \n\"'"), std::string::npos);   // nothing in the body can end it
    std::vector<std::string> lines;
    std::istringstream in(formDecode(body));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "//////////////////////// Please write your message Above these lines. Kindly don't change "
                         "anything below ///////////////////////////// ",
                         " Level = 3-2 ", " Coins = 150 ", " Device = Test Device TestOS 1", subject}));
    EXPECT_EQ(r.log, std::vector<std::string>{"done 2"});
    EXPECT_TRUE(book().count(GoogleGameService::achievement_feedback_send));
}

TEST_F(SocialTest, ATwitterShareIsDoneOnlyWhenThePageOpened) {
    Reports r;
    fakes.system.openUrlResult = false;
    sm().shareOnTwitter(&r);
    EXPECT_EQ(r.log, std::vector<std::string>{"not done 1"});
    EXPECT_TRUE(book().empty());

    fakes.system.openUrlResult = true;
    sm().shareOnTwitter(&r);
    EXPECT_EQ(r.log.back(), "done 1");
    const std::string& url = fakes.system.openedUrls.back();
    const std::string head = "https://twitter.com/intent/tweet?text=";
    ASSERT_EQ(url.substr(0, head.size()), head);
    EXPECT_EQ(formDecode(url.substr(head.size())), sm().twitterShareText());
    EXPECT_NE(sm().twitterShareText().find("Check it out \n " + sm().settings.storeLink + "\n \nGet the Game:\n"), std::string::npos);
    EXPECT_TRUE(book().count(GoogleGameService::achievement_twitter_shared));
}

TEST_F(SocialTest, StreaksAndBoughtHintsReportEveryTimeAndMarkTheirQuestsOnce) {
    int asked = 0;
    auto l = gameEvents().listen<QuestBecameClaimable>([&](const QuestBecameClaimable&) { ++asked; });
    gameEvents().send(HintUsed{Hint::SolveQuestion});   // a free use earns nothing
    EXPECT_FALSE(gsm().solveHintUsed());
    for (int n = 1; n <= 15; ++n) gsm().setSolveCount(n);
    EXPECT_TRUE(gsm().solveWOH5() && gsm().solveWOH10() && gsm().solveWOH15());
    EXPECT_EQ(asked, 3);
    auto got = book();
    for (auto* id : {&GoogleGameService::achievement_guess_fan, &GoogleGameService::achievement_guess_expert,
                     &GoogleGameService::achievement_guess_unbeatable})
        EXPECT_TRUE(got.count(*id)) << *id;

    // Reaching 5 again reports it again (the book keeps its first moment); the quest is not asked again.
    const int before = games.reports;
    gsm().setSolveCount(0);
    for (int n = 1; n <= 5; ++n) gsm().setSolveCount(n);
    fakes.pump();
    EXPECT_EQ(games.reports - before, 1);
    EXPECT_EQ(asked, 3);

    for (Hint h : {Hint::ExposeLetter, Hint::RemoveLetters, Hint::SolveQuestion}) gameEvents().send(HintPaidFor{h});
    EXPECT_TRUE(gsm().exposeHintUsed() && gsm().removeHintUsed() && gsm().solveHintUsed());
    EXPECT_EQ(asked, 6);
    fakes.pump();
    EXPECT_EQ(games.reports - before, 4);   // one report each
}

TEST_F(SocialTest, AFacebookLinkShareLogsInForReadingAndAnEmptyErrorIsNotDone) {
    Reports r;
    social.shareResult.error = "";   // an error text that is empty
    sm().shareOnFacebook(&r);
    ASSERT_EQ(social.logins.size(), 1u);
    EXPECT_EQ(social.logins[0], (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(social.shares, 1);   // shared after the login, without asking again
    EXPECT_EQ(names(), std::vector<std::string>{"FB_Share"});
    EXPECT_EQ(r.log, std::vector<std::string>{"not done 0"});
    EXPECT_TRUE(book().count(GoogleGameService::achievement_facebook_shared));

    social.shareResult = SocialResult{std::nullopt, true};   // cancelled
    sm().shareOnFacebook(&r);
    EXPECT_TRUE(names().empty());
    EXPECT_EQ(r.log.back(), "not done 0");
    social.shareResult = SocialResult{};
    sm().shareOnFacebook(&r);
    EXPECT_EQ(r.log.back(), "done 0");
}

TEST_F(SocialTest, TheDesktopSharesTheLinkThroughTheWebPageAndCannotPostAPhoto) {
    DesktopSocial desktop("");
    services().social = &desktop;
    Reports r;
    sm().shareOnFacebook(&r);
    fakes.pump();
    ASSERT_EQ(fakes.system.openedUrls.size(), 1u);
    EXPECT_EQ(fakes.system.openedUrls[0], "https://www.facebook.com/sharer/sharer.php?u=" + formEncode(sm().settings.storeLink));
    EXPECT_EQ(r.log, std::vector<std::string>{"done 0"});

    facebookHandler::instance().sharePhotoOnFb("3-2.png", "PNG", &r);
    fakes.pump();
    ASSERT_NE(fakes.dialogs.top(), nullptr);
    EXPECT_EQ(fakes.dialogs.top()->title, "Error");
    EXPECT_EQ(fakes.dialogs.top()->message, DesktopSocial::kCannotPublish);
    EXPECT_EQ(fakes.dialogs.top()->labels(), std::vector<std::string>{"OK"});
    EXPECT_EQ(r.log.size(), 1u);   // no task report for a failed login

    fakes.system.openUrlResult = false;
    sm().shareOnFacebook(&r);
    fakes.pump();
    EXPECT_EQ(r.log.back(), "not done 0");
}

TEST_F(SocialTest, ATestBuildNeverStartsTheSocialNetwork) {
    gsm().isTesting = true;
    facebookHandler::instance().start();
    facebookHandler::instance().onResume();
    EXPECT_EQ(social.inits + social.activations, 0);
    gsm().isTesting = false;
    facebookHandler::instance().start();
    EXPECT_EQ(social.inits, 1);
    EXPECT_EQ(social.activations, 1);
}

TEST_F(SocialTest, TheBoardsOpenOnThePressAfterSigningIn) {
    int boards = 0;
    games.onShowLeaderboards = [&] { ++boards; };
    sm().showLeaderBoard();
    fakes.pump();
    EXPECT_EQ(boards, 0);
    EXPECT_TRUE(sm().isGCLogggedIn);
    sm().showLeaderBoard();
    EXPECT_EQ(boards, 1);
}

TEST_F(SocialTest, TheRatingPromptComesAtMostOnceIn30DaysAndRateNowMarksTheRating) {
    int prompts = 0;
    std::function<void()> close;
    bool canShow = false;
    games.onShowRatingPrompt = [&](std::function<void()> closed) {
        if (!canShow) return false;
        ++prompts;
        close = std::move(closed);
        return true;
    };
    sm().showInAppRatingView();   // nowhere to show it: nothing shown, the 30 days do not start
    fakes.pump();
    EXPECT_FALSE(fakes.prefs.exists(LocalGameServices::kPromptKey));
    canShow = true;
    sm().showInAppRatingView();
    fakes.pump();
    EXPECT_EQ(prompts, 1);
    sm().showInAppRatingView();   // still open: not asked twice
    fakes.pump();
    EXPECT_EQ(prompts, 1);
    close();
    fakes.pump();
    fakes.clock.advanceSeconds(29 * 86400.0);
    sm().showInAppRatingView();
    fakes.pump();
    EXPECT_EQ(prompts, 1);
    fakes.clock.advanceSeconds(2 * 86400.0);
    sm().showInAppRatingView();
    fakes.pump();
    EXPECT_EQ(prompts, 2);
    EXPECT_EQ(fakes.prefs.getInt(AppMacros::RATE_US_KEY), 0);   // the review flow itself changes nothing

    fakes.system.openUrlResult = false;
    sm().redirectToApp();
    EXPECT_EQ(fakes.prefs.getInt(AppMacros::RATE_US_KEY), 0);   // the page never opened
    fakes.system.openUrlResult = true;
    sm().redirectToApp();
    EXPECT_EQ(fakes.system.openedUrls.back(), "https://play.google.com/store/apps/details?id=com.wordlume.game&reviewId=0");
    EXPECT_EQ(fakes.prefs.getInt(AppMacros::RATE_US_KEY), 1);
}

TEST_F(SocialTest, AReviewErrorIsShownInATestBuildOnly) {
    games.onShowRatingPrompt = nullptr;   // the flow cannot be prepared
    sm().showInAppRatingView();
    fakes.pump();
    EXPECT_EQ(fakes.dialogs.shown().size(), 0u);
    gsm().isTesting = true;
    sm().showInAppRatingView();
    fakes.pump();
    ASSERT_EQ(fakes.dialogs.shown().size(), 1u);
    EXPECT_EQ(fakes.dialogs.shown()[0].title, "ReviewRequestError");
    EXPECT_EQ(fakes.dialogs.shown()[0].message, "ErrorRequestingFlow");
}

TEST_F(SocialTest, TheAchievementBookKeepsTheFirstMomentAcrossStarts) {
    games.signIn(nullptr);
    games.reportAchievement("achievement_solved", 100, nullptr);
    const std::string first = games.unlocked().at("achievement_solved");
    fakes.clock.advanceSeconds(3600);
    games.reportAchievement("achievement_solved", 100, nullptr);
    games.reportAchievement("achievement_removed", 50, nullptr);   // not complete: not unlocked
    LocalGameServices later;   // a new start reads the same store
    EXPECT_EQ(later.unlocked(), (std::map<std::string, std::string>{{"achievement_solved", first}}));
    EXPECT_GE(fakes.prefs.flushCount(), 1);
}

TEST(EventLogTest, OneLineAnEventAndTheFullFileMovesAside) {
    const fs::path dir = fs::temp_directory_path() / ("wl-events-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    EventLog log(dir.string(), 300);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(log.append("2026-12-24T07:00:00.000+00:00", "LevelUp", {{"Level", "1-" + std::to_string(i)}, {"q", "\"&\n"}}));
    auto lines = [](const fs::path& p) {
        std::vector<nlohmann::json> out;
        std::ifstream in(p);
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
        return out;
    };
    auto now = lines(log.path()), older = lines(log.olderPath());
    EXPECT_LE(fs::file_size(log.path()), 300u);
    EXPECT_LE(fs::file_size(log.olderPath()), 300u);
    ASSERT_FALSE(now.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(now.back()["params"]["Level"], "1-7");
    EXPECT_EQ(now.back()["params"]["q"], "\"&\n");
    EXPECT_EQ(now.back()["name"], "LevelUp");
    EXPECT_EQ(now.back()["time"], "2026-12-24T07:00:00.000+00:00");
    EXPECT_EQ(older.back()["params"]["Level"].get<std::string>() < now.front()["params"]["Level"].get<std::string>(), true);

    fs::remove(log.path());
    fs::create_directory(log.path());   // a folder where the log should be: nothing written, no crash
    EventLog blocked(dir.string(), 300);
    EXPECT_FALSE(blocked.append("t", "x", {}));
    fs::remove_all(dir);
}

} // namespace

} // namespace wl::test
