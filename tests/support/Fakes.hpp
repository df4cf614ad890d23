#pragma once
// Test doubles for the platform services, and a helper that installs them all at once.
//
//   TEST_F(WithFakeServices, Something) {
//       fakes.http.script("https://time.test/api/timezone/ETC/UTC", {true, 200, R"({"datetime":"..."})"});
//       ...
//       fakes.pump();   // delivers pending HTTP answers and runs the main-thread queue
//   }
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/MainThreadQueue.hpp"
#include "platform/Services.hpp"
#include "platform/desktop/DesktopNotifications.hpp"

namespace wl::test {

// ---- preference store -----------------------------------------------------------------------
// In-memory store. Every write is visible at once; a commit (a flush outside a transaction, or
// the end of the outermost transaction) copies the whole store into a "durable" snapshot, so a
// test can simulate the app being killed (crash()) and see what a restart would find.
class FakePreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<std::string, int32_t>;

    void setText(const std::string& key, const std::string& value) override;
    std::string getText(const std::string& key) override;
    void setInt(const std::string& key, int32_t value) override;
    int32_t getInt(const std::string& key) override;
    bool exists(const std::string& key) override;
    void remove(const std::string& key) override;
    Kind kindOf(const std::string& key) override;
    std::vector<std::string> keys() override;

    // ---- for tests
    int flushCount() const { return flushes_; }      // commits made
    void resetFlushCount() { flushes_ = 0; }
    bool failFlushes = false;                        // commits report false and keep nothing
    // Keys written (setText/setInt/remove) in order since the last clearWriteLog().
    const std::vector<std::string>& writeLog() const { return writeLog_; }
    void clearWriteLog() { writeLog_.clear(); }
    // Drops everything written since the last successful flush.
    void crash() { values_ = durable_; }
    const std::map<std::string, Value>& values() const { return values_; }
    const std::map<std::string, Value>& durable() const { return durable_; }
    void clear() { values_.clear(); durable_.clear(); writeLog_.clear(); flushes_ = 0; }

protected:
    bool commit() override;

private:
    std::map<std::string, Value> values_;
    std::map<std::string, Value> durable_;
    std::vector<std::string> writeLog_;
    int flushes_ = 0;
};

// ---- clock ----------------------------------------------------------------------------------
class FakeClock : public Clock {
public:
    FakeClock();                                     // 2026-03-10 12:00:00 UTC, offset +60 min
    DateTime nowUtc() override { return now_; }
    int localOffsetMinutes() override { return offset_; }

    void setNowUtc(const DateTime& t) { now_ = t; }
    // Wall-clock fields at the local offset.
    void setLocal(int year, int month, int day, int hour, int minute, int second = 0);
    void setOffsetMinutes(int minutes) { offset_ = minutes; }
    void advanceSeconds(double s) { now_ = now_.addSeconds(s); }

private:
    DateTime now_;
    int offset_ = 60;
};

// ---- HTTP -----------------------------------------------------------------------------------
// Answers by URL. A request stays pending until the test delivers it (deliverAll / deliverNext),
// like a real answer that comes later on the main thread. Unscripted URLs answer "no connection".
class ScriptedHttp : public HttpClient {
public:
    struct Request {
        std::string url;
        double timeoutSeconds = 0;
    };

    std::shared_ptr<HttpRequest> get(const std::string& url, double timeoutSeconds, Callback done) override;

    void script(const std::string& url, HttpResponse response) { scripted_[url] = std::move(response); }
    void unscript(const std::string& url) { scripted_.erase(url); }
    static HttpResponse noConnection();              // ok=false, status 0, "could not connect"
    static HttpResponse answer(long status, std::string body);

    // Delivers every pending request (also those started by the callbacks it runs, until none is
    // left). Returns how many were delivered.
    int deliverAll();
    bool deliverNext();                              // the oldest pending one; false when none
    size_t pendingCount() const;
    const std::vector<Request>& requests() const { return requests_; }  // every get(), in order
    int requestCount(const std::string& url) const;

private:
    struct Pending;
    std::map<std::string, HttpResponse> scripted_;
    std::deque<std::shared_ptr<Pending>> pending_;
    std::vector<Request> requests_;
};

// ---- dialogs --------------------------------------------------------------------------------
class RecordingDialogs : public Dialogs {
public:
    struct Shown {
        std::string title, message;
        std::vector<DialogButton> buttons;
        std::vector<std::string> labels() const;
    };
    void show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) override;

    const std::vector<Shown>& shown() const { return shown_; }   // every dialog ever shown
    size_t openCount() const { return open_.size(); }
    const Shown* top() const { return open_.empty() ? nullptr : &shown_[open_.back()]; }
    // Presses a button of the top-most open dialog: closes it, then runs the button's callback.
    // False when no dialog is open or it has no such button.
    bool press(size_t buttonIndex);
    bool pressLabel(const std::string& label);
    void clear() { shown_.clear(); open_.clear(); }

private:
    std::vector<Shown> shown_;
    std::vector<size_t> open_;
};

// ---- audio ----------------------------------------------------------------------------------
class RecordingAudio : public Audio {
public:
    void playSound(const std::string& resourceName) override { played.push_back(resourceName); }
    std::vector<std::string> played;
};

// ---- system ---------------------------------------------------------------------------------
class FakeSystem : public System {
public:
    bool openUrl(const std::string& url) override { openedUrls.push_back(url); return openUrlResult; }
    std::string productName() override { return product; }
    std::string version() override { return versionText; }
    std::string deviceModel() override { return model; }
    std::string operatingSystem() override { return os; }
    bool isNetworkReachable() override { return networkReachable; }
    bool shareFile(const std::string& path, const std::string& text) override {
        sharedFiles.push_back({path, text});
        return shareResult;
    }
    std::string temporaryCacheFolder() override { return tempFolder; }
    std::string dataFolder() override { return dataFolderPath; }
    void showActivityIndicator() override { indicator = true; }
    void hideActivityIndicator() override { indicator = false; }
    bool isActivityIndicatorShown() override { return indicator; }
    bool captureScreen(const std::string& pngPath) override { captures.push_back(pngPath); return captureResult; }

    std::string product = "Wordlume";
    std::string versionText = "0.1.0";
    std::string model = "Test Device";
    std::string os = "TestOS 1";
    bool networkReachable = true;
    bool openUrlResult = true, shareResult = true, captureResult = true;
    std::string tempFolder = "/tmp";
    std::string dataFolderPath = "/tmp";
    bool indicator = false;
    std::vector<std::string> openedUrls;
    std::vector<std::pair<std::string, std::string>> sharedFiles;
    std::vector<std::string> captures;
};

// ---- random ---------------------------------------------------------------------------------
// Seeded generator; values queued with push() are returned first (clamped into the range).
class FakeRandom : public Random {
public:
    int range(int minInclusive, int maxExclusive) override;
    void seed(uint32_t s) override { gen_.seed(s); }
    void push(int value) { queued_.push_back(value); }

private:
    std::mt19937 gen_{12345};
    std::deque<int> queued_;
};

// ---- remote configuration -------------------------------------------------------------------
// Every call is answered by the test: initialize and sign-in answer at once with the configured
// result; a fetch stays pending until respond().
class FakeRemoteConfig : public RemoteConfig {
public:
    void initialize(std::function<void(bool ok)> done) override;
    bool isSignedIn() override { return signedIn; }
    void signInAnonymously(std::function<void(bool ok)> done) override;
    void fetch(std::function<void(const RemoteConfigResponse&)> done) override;

    // Answers every pending fetch with the response; returns how many were answered.
    int respond(const RemoteConfigResponse& response);
    int respond(RemoteConfigResponse::Origin origin, std::string json = {}) { return respond({origin, std::move(json)}); }
    size_t pendingFetches() const { return pending_.size(); }

    bool initializeOk = true;
    bool signInOk = true;
    bool signedIn = false;
    int initializeCalls = 0, signInCalls = 0, fetchCalls = 0;

private:
    std::vector<std::function<void(const RemoteConfigResponse&)>> pending_;
};

// ---- everything at once ---------------------------------------------------------------------
// Owns one of each fake and installs them into wl::services() for its lifetime; the previous set
// comes back when it goes away. Services it has no fake for stay null.
struct FakeServices {
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    // Re-installs (after a test changed settings, or replaced a pointer in services()).
    void install();
    // Delivers pending HTTP answers and runs the main-thread queue until both are quiet.
    void pump(int maxRounds = 100);

    FakePreferenceStore prefs;
    FakeClock clock;
    ScriptedHttp http;
    RecordingDialogs dialogs;
    RecordingAudio audio;
    FakeSystem system;
    FakeRandom random;
    FakeRemoteConfig remoteConfig;
    MainThreadQueue mainQueue;
    // The desktop's schedule, kept in memory; nothing is shown on the desktop.
    DesktopNotifications notifications{"", &mainQueue};
    Settings settings;

private:
    Services previous_;
};

// GoogleTest fixture with the fakes installed.
class WithFakeServices : public ::testing::Test {
protected:
    FakeServices fakes;
};

} // namespace wl::test
