#ifdef __EMSCRIPTEN__
// What the page shell (web/wordlume-page.js) asks of the running game, through functions it
// calls on Module:
//   _wl_web_visibility(hidden)  the tab was hidden or shown: the game goes to the background at
//                               once (a hidden tab runs no frames), and comes back;
//   _wl_web_export()            the player's progress as the automation's `prefs` prints it,
//                               which --import-prefs (and the page's import) reads back;
//   _wl_web_command(line)       one automation command (see README "Automation interface"), for
//                               the browser tests: its JSON answer;
//   _wl_web_where(name)         where a screen object's middle is on the 720 x 1280 design canvas,
//                               so that a test can tap it with a real pointer.
// Each returns a text that stays valid until the next call.
#include <emscripten.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/web/PageBridge.hpp"

#include "app/Automation.hpp"
#include "app/GameReport.hpp"
#include "engine/Engine.hpp"
#include "platform/Services.hpp"
#include "platform/web/BrowserJs.hpp"
#include "platform/web/BrowserNotifications.hpp"

namespace wl {

namespace {

std::string& answer() {
    static std::string text;
    return text;
}

const char* reply(const nlohmann::json& j) {
    answer() = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer().c_str();
}

AutomationHooks pageHooks() {
    AutomationHooks hooks;
    hooks.state = gameStateReport;
    hooks.events = takeAnalyticsEvents;
    hooks.decodeText = decodeStoredText;
    hooks.notifications = [] {
        Notifications* n = services().notifications;
        return nlohmann::json{
            {"notifications", nlohmann::json::parse(BrowserNotifications::toJson(n ? n->scheduled() : std::vector<LocalNotification>{}))}};
    };
    // Time passes in the browser's own frames: commands that would run frames are refused below.
    hooks.gameFrame = [](float) {};
    hooks.realTime = [](double) {};
    return hooks;
}

} // namespace

void connectPage() { browser::tellPage("started", "{}"); }

} // namespace wl

extern "C" {

EMSCRIPTEN_KEEPALIVE void wl_web_visibility(int hidden) {
    wl::Engine& e = wl::engine();
    if (hidden) {
        e.pause();
        // Whatever the pause wrote is saved before the tab may be closed or frozen.
        if (wl::services().prefs) wl::services().prefs->flush();
    } else {
        e.resume();
        e.requestRedraw();
    }
}

EMSCRIPTEN_KEEPALIVE const char* wl_web_export() {
    wl::Automation automation(wl::pageHooks());
    return wl::reply(automation.prefs());
}

EMSCRIPTEN_KEEPALIVE const char* wl_web_command(const char* line) {
    static const std::set<std::string> allowed{"state", "prefs", "dump", "events", "tap", "press", "key",
                                               "dialog", "notifications", "expect"};
    const std::string text = line ? line : "";
    const std::string word = text.substr(0, text.find(' '));
    if (!allowed.count(word)) return wl::reply({{"error", "not in the browser: " + word}});
    wl::Automation automation(wl::pageHooks());
    bool failed = false, quit = false;
    return wl::reply(automation.execute(text, failed, quit));
}

EMSCRIPTEN_KEEPALIVE const char* wl_web_where(const char* name) {
    wl::Engine& e = wl::engine();
    const std::string wanted = name ? name : "";
    wl::Node* n = nullptr;
    if (wl::Node* root = e.screenRoot()) n = root->name() == wanted ? root : root->find(wanted);
    if (!n) n = e.overlay().root()->find(wanted);
    if (!n) return wl::reply({{"error", "no screen object named " + wanted}});
    const wl::Vec2 size = n->size();
    const wl::Vec2 middle = n->worldTransform().apply({size.x / 2, size.y / 2});
    return wl::reply({{"x", middle.x}, {"y", middle.y}, {"visible", n->activeInHierarchy()}});
}

} // extern "C"
#endif
