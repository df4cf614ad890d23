/*
 * Keeps the platform services in memory so that a test decides when answers arrive, what fails and
 * what time it is. HTTP answers and remote fetches wait in queues until the test releases them,
 * and each is taken off its queue before its callback runs, because a callback may call the same
 * fake again. FakeServices publishes pointers to its own members, so it must outlive the code that
 * uses them; pump() then moves work between HTTP and the main-thread queue.
 */
#include "support/Fakes.hpp"

#include <algorithm>

namespace wl::test {

// ---- FakePreferenceStore --------------------------------------------------------------------

void FakePreferenceStore::setText(const std::string& key, const std::string& value) {
    values_[key] = value;
    writeLog_.push_back(key);
}

// A missing key and one holding an int32_t both yield an empty string, just as getInt() yields 0
// for text. kindOf() tells the cases apart.
std::string FakePreferenceStore::getText(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return {};
}

void FakePreferenceStore::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
    writeLog_.push_back(key);
}

int32_t FakePreferenceStore::getInt(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (auto* i = std::get_if<int32_t>(&it->second)) return *i;
    return 0;
}

bool FakePreferenceStore::exists(const std::string& key) { return values_.count(key) > 0; }

void FakePreferenceStore::remove(const std::string& key) {
    values_.erase(key);
    writeLog_.push_back(key);
}

bool FakePreferenceStore::commit() {
    // Counted before the failure check, so flushCount() includes failed commits. Those leave
    // durable_ alone, and crash() returns to the last commit that succeeded.
    ++flushes_;
    if (failFlushes) return false;
    durable_ = values_;
    return true;
}

PreferenceStore::Kind FakePreferenceStore::kindOf(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return Kind::None;
    return std::holds_alternative<std::string>(it->second) ? Kind::Text : Kind::Int;
}

std::vector<std::string> FakePreferenceStore::keys() {
    std::vector<std::string> k;
    for (auto& [key, v] : values_) k.push_back(key);
    return k;   // std::map keeps them sorted
}

// ---- FakeClock ------------------------------------------------------------------------------

FakeClock::FakeClock() { now_ = DateTime::fromFields(2026, 3, 10, 12, 0, 0, 0); }

// The fields are read at offset_ and stored as UTC: with the offset at 60, 13:00 local becomes
// 12:00 in now_. Set the offset first, since changing it later keeps the instant and shifts the
// local time.
void FakeClock::setLocal(int year, int month, int day, int hour, int minute, int second) {
    now_ = DateTime::fromFields(year, month, day, hour, minute, second, offset_).atOffset(0);
}

// ---- ScriptedHttp ---------------------------------------------------------------------------

struct ScriptedHttp::Pending : HttpRequest {
    std::string url;
    Callback callback;
    bool cancelled = false;
    bool delivered = false;
    void cancel() override { cancelled = true; }
    bool done() const override { return delivered || cancelled; }
};

std::shared_ptr<HttpRequest> ScriptedHttp::get(const std::string& url, double timeoutSeconds, Callback done) {
    requests_.push_back({url, timeoutSeconds});
    auto p = std::make_shared<Pending>();
    p->url = url;
    p->callback = std::move(done);
    // The queue shares ownership with the returned handle. The caller must keep that handle, or
    // the callback will not run.
    pending_.push_back(p);
    return p;
}

HttpResponse ScriptedHttp::noConnection() {
    HttpResponse r;
    r.ok = false;
    r.status = 0;
    r.error = "could not connect";
    return r;
}

HttpResponse ScriptedHttp::answer(long status, std::string body) {
    HttpResponse r;
    r.ok = true;
    r.status = status;
    r.body = std::move(body);
    return r;
}

bool ScriptedHttp::deliverNext() {
    while (!pending_.empty()) {
        auto p = pending_.front();
        pending_.pop_front();
        // Dropped handles (only the queue still holds them) count as cancelled, like the real client.
        if (p->cancelled || p.use_count() <= 1) continue;
        // Looked up at delivery, so script() or unscript() called after get() still decides the
        // answer.
        auto it = scripted_.find(p->url);
        HttpResponse r = it != scripted_.end() ? it->second : noConnection();
        // Set before the callback so that done() is already true inside it.
        p->delivered = true;
        if (p->callback) p->callback(r);
        return true;
    }
    return false;
}

int ScriptedHttp::deliverAll() {
    int n = 0;
    while (deliverNext()) ++n;
    return n;
}

size_t ScriptedHttp::pendingCount() const {
    return size_t(std::count_if(pending_.begin(), pending_.end(),
                                [](const std::shared_ptr<Pending>& p) { return !p->cancelled && p.use_count() > 1; }));
}

int ScriptedHttp::requestCount(const std::string& url) const {
    return int(std::count_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.url == url; }));
}

// ---- RecordingDialogs -----------------------------------------------------------------------

std::vector<std::string> RecordingDialogs::Shown::labels() const {
    std::vector<std::string> l;
    for (auto& b : buttons) l.push_back(b.label);
    return l;
}

void RecordingDialogs::show(const std::string& title, const std::string& message, std::vector<DialogButton> buttons) {
    shown_.push_back({title, message, std::move(buttons)});
    // An index stays valid when shown_ reallocates; closed dialogs remain in shown_, so indices do
    // not shift.
    open_.push_back(shown_.size() - 1);
}

bool RecordingDialogs::press(size_t buttonIndex) {
    if (open_.empty()) return false;
    size_t idx = open_.back();
    // A bad index returns before the pop, so the dialog stays open. Popping before the callback
    // lets a dialog it shows become the new top.
    if (buttonIndex >= shown_[idx].buttons.size()) return false;
    open_.pop_back();
    auto fn = shown_[idx].buttons[buttonIndex].onPress;   // copy: the callback may show dialogs
    if (fn) fn();
    return true;
}

bool RecordingDialogs::pressLabel(const std::string& label) {
    if (open_.empty()) return false;
    auto& b = shown_[open_.back()].buttons;
    // The first matching label wins. The loop ends with that press, since the callback may grow
    // shown_ and leave b dangling.
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i].label == label) return press(i);
    return false;
}

// ---- FakeRandom -----------------------------------------------------------------------------

int FakeRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!queued_.empty()) {
        int v = queued_.front();
        queued_.pop_front();
        // With 9 queued, range(0, 5) gives 4. The generator does not advance, so its seeded
        // sequence resumes where it was.
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

// ---- FakeRemoteConfig -----------------------------------------------------------------------

void FakeRemoteConfig::initialize(std::function<void(bool ok)> done) {
    ++initializeCalls;
    if (done) done(initializeOk);
}

void FakeRemoteConfig::signInAnonymously(std::function<void(bool ok)> done) {
    ++signInCalls;
    if (signInOk) signedIn = true;
    if (done) done(signInOk);
}

void FakeRemoteConfig::fetch(std::function<void(const RemoteConfigResponse&)> done) {
    ++fetchCalls;
    pending_.push_back(std::move(done));
}

int FakeRemoteConfig::respond(const RemoteConfigResponse& response) {
    // Moving the list out first means a callback that calls fetch() queues for the next respond()
    // instead of changing the vector being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& fn : pending)
        if (fn) fn(response);
    return int(pending.size());
}

// ---- FakeServices ---------------------------------------------------------------------------

FakeServices::FakeServices() : previous_(services()) {
    settings.worldTimeUrl = "http://time.test";
    settings.remoteConfigSource = "";
    settings.dataDir = "/tmp/wordlume-test";
    install();
}

// The body runs before the members are destroyed, so services() stops pointing at the fakes while
// they still exist.
FakeServices::~FakeServices() { setServices(previous_); }

void FakeServices::install() {
    Services s;
    s.prefs = &prefs;
    s.http = &http;
    s.clock = &clock;
    s.random = &random;
    s.dialogs = &dialogs;
    s.audio = &audio;
    s.system = &system;
    s.remoteConfig = &remoteConfig;
    s.mainQueue = &mainQueue;
    notifications.show = nullptr;
    s.notifications = &notifications;
    s.settings = settings;
    setServices(s);
}

void FakeServices::pump(int maxRounds) {
    // A callback may post to the main queue and a queued task may start a request, so rounds
    // repeat until one does nothing. maxRounds stops two sides that keep feeding each other.
    for (int i = 0; i < maxRounds; ++i) {
        int n = http.deliverAll();
        n += mainQueue.runPending();
        if (n == 0) return;
    }
}

} // namespace wl::test
