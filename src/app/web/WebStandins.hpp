#pragma once
// TEMPORARY stand-ins of the browser build, until its own services in src/platform/web replace
// them (see WebParts.hpp): nothing here is meant to stay.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/Clock.hpp"
#include "platform/HttpClient.hpp"
#include "platform/OutsideServices.hpp"
#include "platform/PreferenceStore.hpp"

namespace wl::web {

// Every data folder is ours: a second tab is not noticed yet.
class AnyProfile {
public:
    enum class Claim { Ours, InUse, Unusable };
    explicit AnyProfile(std::string) {}
    Claim claim() { return Claim::Ours; }
    const std::string& problem() const { return problem_; }
    std::string inUseMessage() const { return "Wordlume is already open in another tab."; }

private:
    std::string problem_;
};

// The player's progress in memory only: a reload starts again. The game says so at start
// (inMemory() with its reason), as it does when the desktop's store cannot be used.
class MemoryStore : public PreferenceStore {
public:
    explicit MemoryStore(const std::string&) {}
    void setText(const std::string& key, const std::string& value) override { values_[key] = value; }
    std::string getText(const std::string& key) override;
    void setInt(const std::string& key, int32_t value) override { values_[key] = value; }
    int32_t getInt(const std::string& key) override;
    bool exists(const std::string& key) override { return values_.count(key) > 0; }
    void remove(const std::string& key) override { values_.erase(key); }
    Kind kindOf(const std::string& key) override;
    std::vector<std::string> keys() override;

    bool inMemory() const { return true; }
    std::string openProblem() const { return "this build of the game keeps progress in memory only"; }
    std::string filePath() const { return "in the browser"; }
    std::string lastError() const { return ""; }
    size_t unsavedWrites() const { return 0; }
    void retryUnsaved(double = 1.0) {}
    bool flushAtClose() { return true; }

protected:
    bool commit() override { return true; }

private:
    std::map<std::string, std::variant<std::string, int32_t>> values_;
};

// The schedule of notifications, kept in memory; none is ever shown.
class KeptNotifications : public Notifications {
public:
    void registerChannel(const std::string&, const std::string&, const std::string&) override {}
    bool schedule(const LocalNotification& n) override;
    void cancelAll() override { entries_.clear(); }
    void cancelAllDisplayed() override {}
    void cancelAllScheduled() override { entries_.clear(); }
    std::vector<LocalNotification> scheduled() override { return entries_; }
    std::optional<std::string> launchIntentData() override;
    void setReceivedHandler(std::function<void(const std::string&)>) override {}

    void setLaunchIntentData(std::string data) { launch_ = std::move(data); }
    void deliverDue(const DateTime&, bool) {}
    double secondsUntilNextDue(const DateTime&) const;
    static std::string toJson(const std::vector<LocalNotification>& entries);

private:
    std::vector<LocalNotification> entries_;
    std::optional<std::string> launch_;
};

// No HTTP yet: every request fails at once (on the main thread, after the call).
class NoHttp : public HttpClient {
public:
    std::shared_ptr<HttpRequest> get(const std::string& url, double timeoutSeconds, Callback done) override;
};

} // namespace wl::web
