#include "platform/desktop/DesktopNotifications.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "engine/MainThreadQueue.hpp"
#include "platform/FileAccess.hpp"

extern char** environ;

namespace wl {

namespace {

constexpr size_t kMaxFileBytes = 1024 * 1024;
const char* kFileName = "notifications.json";

} // namespace

// Reached by the threads that wait for a shown notification to be activated: they post only
// while the service still exists.
struct DesktopNotifications::Shared {
    std::mutex mutex;
    bool alive = true;
    MainThreadQueue* queue = nullptr;
    std::function<void(const std::string&)> received;
};

DesktopNotifications::DesktopNotifications(std::string dataDir, MainThreadQueue* queue)
    : dataDir_(std::move(dataDir)), shared_(std::make_shared<Shared>()) {
    shared_->queue = queue;
    show = [this](const LocalNotification& n) { return showWithNotifySend(n); };
    if (dataDir_.empty()) return;
    std::string text, why;
    if (fileKindAt(filePath()) == FileKind::Missing) return;
    if (!readRegularFile(filePath(), kMaxFileBytes, text, why)) {
        logWarning("notifications: " + why);
        return;
    }
    if (auto entries = fromJson(text)) entries_ = std::move(*entries);
    else logWarning("notifications: " + filePath() + " is not a schedule; it starts empty");
}

DesktopNotifications::~DesktopNotifications() {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->alive = false;
}

std::string DesktopNotifications::filePath() const { return dataDir_ + "/" + kFileName; }

void DesktopNotifications::registerChannel(const std::string& id, const std::string& name, const std::string&) {
    channelName_ = name.empty() ? id : name;
}

bool DesktopNotifications::schedule(const LocalNotification& n) {
    entries_.push_back(n);
    write();
    return true;
}

void DesktopNotifications::cancelAll() { cancelAllScheduled(); }

// What the desktop shows goes away by itself; nothing of it is kept here.
void DesktopNotifications::cancelAllDisplayed() {}

void DesktopNotifications::cancelAllScheduled() {
    entries_.clear();
    write();
}

void DesktopNotifications::setReceivedHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->received = std::move(handler);
}

void DesktopNotifications::write() {
    if (dataDir_.empty()) return;
    std::string why;
    if (!writeFileAtomically(filePath(), toJson(entries_), why)) logWarning("notifications: " + why);
}

double DesktopNotifications::secondsUntilNextDue(const DateTime& now) const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& e : entries_) next = std::min(next, std::max(0.0, e.fireTime.secondsSince(now)));
    return next;
}

void DesktopNotifications::deliverDue(const DateTime& now, bool inBackground) {
    if (!inBackground || entries_.empty()) return;
    bool changed = false;
    std::vector<LocalNotification> kept;
    for (auto& e : entries_) {
        if (e.fireTime > now) {
            kept.push_back(e);
            continue;
        }
        changed = true;
        if (show) show(e);
        if (e.repeatSeconds && *e.repeatSeconds > 0) {
            LocalNotification next = e;
            // A repeat missed while the computer slept is shown once, then keeps its rhythm.
            double late = now.secondsSince(e.fireTime);
            double steps = std::floor(late / *e.repeatSeconds) + 1;
            next.fireTime = e.fireTime.addSeconds(steps * *e.repeatSeconds);
            kept.push_back(next);
        }
    }
    if (!changed) return;
    entries_ = std::move(kept);
    write();
}

bool DesktopNotifications::showWithNotifySend(const LocalNotification& n) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return false;
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Fixed arguments, no shell: the texts are data, never a command.
    std::vector<std::string> args = {"notify-send", "--app-name=" + (channelName_.empty() ? std::string("Wordlume") : channelName_),
                                     "--urgency=normal", "--action=default=Open", "--wait", "--", n.title, n.text};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "notify-send", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return false;
    }
    std::thread([fd = out[0], pid, shared = shared_, data = n.intentData] {
        std::string answer;
        char buf[256];
        ssize_t got;
        while (answer.size() < 4096 && (got = read(fd, buf, sizeof buf)) > 0) answer.append(buf, size_t(got));
        close(fd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (answer.rfind("default", 0) != 0) return;
        std::lock_guard<std::mutex> lock(shared->mutex);
        if (!shared->alive || !shared->queue || !shared->received) return;
        auto received = shared->received;
        shared->queue->post([received, data] { received(data); });
    }).detach();
    return true;
}

std::string DesktopNotifications::toJson(const std::vector<LocalNotification>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& e : entries) {
        nlohmann::json j = {{"channel", e.channelId},
                            {"title", e.title},
                            {"text", e.text},
                            {"fireTime", e.fireTime.toIso8601()},
                            {"repeatSeconds", e.repeatSeconds ? nlohmann::json(*e.repeatSeconds) : nlohmann::json()},
                            {"intentData", e.intentData},
                            {"smallIcon", e.smallIcon},
                            {"largeIcon", e.largeIcon},
                            {"autoCancel", e.autoCancel}};
        list.push_back(std::move(j));
    }
    return nlohmann::json{{"notifications", list}}.dump(2) + "\n";
}

std::optional<std::vector<LocalNotification>> DesktopNotifications::fromJson(const std::string& text) {
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("notifications") || !j["notifications"].is_array()) return std::nullopt;
    std::vector<LocalNotification> out;
    for (auto& e : j["notifications"]) {
        if (!e.is_object()) return std::nullopt;
        auto text = [&](const char* k) { return e.contains(k) && e[k].is_string() ? e[k].get<std::string>() : std::string(); };
        auto when = parseIso8601(text("fireTime"));
        if (!when || !when->inRange()) return std::nullopt;
        LocalNotification n;
        n.channelId = text("channel");
        n.title = text("title");
        n.text = text("text");
        n.intentData = text("intentData");
        n.smallIcon = text("smallIcon");
        n.largeIcon = text("largeIcon");
        n.fireTime = *when;
        if (e.contains("repeatSeconds") && e["repeatSeconds"].is_number() && e["repeatSeconds"].get<double>() > 0)
            n.repeatSeconds = e["repeatSeconds"].get<double>();
        n.autoCancel = !e.contains("autoCancel") || !e["autoCancel"].is_boolean() || e["autoCancel"].get<bool>();
        out.push_back(std::move(n));
    }
    return out;
}

} // namespace wl
