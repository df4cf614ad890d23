#include "app/Automation.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/DialogLayer.hpp"
#include "engine/Engine.hpp"
#include "engine/ScrollView.hpp"
#include "platform/Services.hpp"
#include "services/SocialManager.hpp"

namespace wl {

namespace {

nlohmann::json error(const std::string& what) { return {{"error", what}}; }

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (*end || !std::isfinite(v)) return std::nullopt;
    return v;
}

Node* findInScreens(const std::string& name) {
    Engine& e = engine();
    if (Node* root = e.screenRoot()) {
        if (root->name() == name) return root;
        if (Node* n = root->find(name)) return n;
    }
    return e.overlay().root()->find(name);
}

} // namespace

nlohmann::json Automation::dumpNode(Node* n, bool parentVisible) {
    bool visible = parentVisible && n->activeSelf();
    nlohmann::json j;
    j["name"] = n->name();
    j["visible"] = visible;
    j["sprite"] = n->sprite() && !n->sprite()->picture.empty() ? nlohmann::json(n->sprite()->picture) : nlohmann::json();
    j["text"] = n->text() ? nlohmann::json(n->text()->text) : nlohmann::json();
    j["interactable"] = n->interactableNow() && !(DialogLayer::instance().hasOpenDialog() && n->root() != engine().overlay().root());
    // A scrolling list: how far its content has scrolled from the start, in whole design pixels.
    if (auto* list = n->getBehaviour<ScrollView>()) j["scroll"] = std::lround(list->offset());
    nlohmann::json children = nlohmann::json::array();
    for (auto& c : n->children())
        if (!c->isDestroyed()) children.push_back(dumpNode(c.get(), visible));
    j["children"] = std::move(children);
    return j;
}

nlohmann::json Automation::dump() {
    nlohmann::json j;
    Engine& e = engine();
    j["screen"] = e.screenName();
    j["tree"] = e.screenRoot() ? dumpNode(e.screenRoot(), true) : nlohmann::json();
    nlohmann::json dialogs = nlohmann::json::array();
    for (auto& d : DialogLayer::instance().openDialogs())
        dialogs.push_back({{"title", d.title}, {"message", d.message}, {"buttons", d.buttons}});
    j["dialogs"] = std::move(dialogs);
    // The button the keyboard's focus ring is on (null while the ring is not showing).
    Node* f = e.focusedNode();
    j["focus"] = f ? nlohmann::json(f->name()) : nlohmann::json();
    // The button under the pointer, and the one held down under it (null when none).
    Node* h = e.hoveredNode();
    j["hover"] = h ? nlohmann::json(h->name()) : nlohmann::json();
    Node* p = e.pressedNode();
    j["pressed"] = p ? nlohmann::json(p->name()) : nlohmann::json();
    return j;
}

nlohmann::json Automation::prefs() const {
    nlohmann::json j = nlohmann::json::object();
    PreferenceStore* store = services().prefs;
    if (!store) return j;
    for (auto& key : store->keys()) {
        if (store->kindOf(key) == PreferenceStore::Kind::Int) {
            j[key] = {{"int", store->getInt(key)}};
        } else {
            std::string stored = store->getText(key);
            std::optional<std::string> decoded = hooks_.decodeText ? hooks_.decodeText(stored) : std::nullopt;
            // Text that is not UTF-8 cannot travel in JSON as it is.
            nlohmann::json storedJson = nlohmann::json(stored);
            try { (void)storedJson.dump(); } catch (...) { storedJson = nlohmann::json(); }
            nlohmann::json decodedJson = decoded ? nlohmann::json(*decoded) : nlohmann::json();
            try { (void)decodedJson.dump(); } catch (...) { decodedJson = nlohmann::json(); }
            j[key] = {{"text", storedJson}, {"decoded", decodedJson}};
        }
    }
    return j;
}

nlohmann::json Automation::execute(const std::string& rawLine, bool& failed, bool& quit) {
    failed = false;
    quit = false;
    std::string line = trim(rawLine);
    std::istringstream words(line);
    std::string cmd;
    words >> cmd;
    std::string rest;
    std::getline(words, rest);
    rest = trim(rest);
    auto fail = [&](const std::string& what) {
        failed = true;
        return error(what);
    };
    Engine& e = engine();
    static const nlohmann::json ok = {{"ok", true}};

    if (cmd == "wait") {
        auto s = number(rest);
        if (!s || *s < 0) return fail("wait takes a number of seconds");
        int frames = int(std::lround(*s * 60.0));
        for (int i = 0; i < frames && !e.quitRequested(); ++i) hooks_.gameFrame(1.0f / 60.0f);
        return ok;
    }
    if (cmd == "sleep") {
        auto s = number(rest);
        if (!s || *s < 0) return fail("sleep takes a number of seconds");
        hooks_.realTime(*s);
        return ok;
    }
    if (cmd == "stats") {
        if (!hooks_.stats) return fail("no figures in this run");
        return hooks_.stats();
    }
    if (cmd == "tap") {
        if (rest.empty()) return fail("tap needs the name of a screen object");
        Node* n = findInScreens(rest);
        if (!n) return fail("no screen object named " + rest);
        if (!n->activeInHierarchy()) return fail(rest + " is not visible");
        if (!n->button() || !n->button()->interactable) return fail(rest + " takes no taps");
        if (!e.tapNode(n)) return fail(rest + " takes no taps now");
        return ok;
    }
    if (cmd == "press") {
        if (rest.find('.') == std::string::npos) return fail("press takes Class.operation");
        Node* n = e.findButtonFor(rest);
        if (!n) return fail("no visible, enabled button is bound to " + rest);
        if (!e.tapNode(n)) return fail("the button bound to " + rest + " takes no taps now");
        return ok;
    }
    if (cmd == "key") {
        static const std::pair<const char*, Engine::Key> keys[] = {
            {"enter", Engine::Key::Enter}, {"backspace", Engine::Key::Backspace}, {"tab", Engine::Key::Tab},
            {"shift+tab", Engine::Key::BackTab}, {"up", Engine::Key::Up}, {"down", Engine::Key::Down},
            {"left", Engine::Key::Left}, {"right", Engine::Key::Right}};
        if (rest == "back") {
            if (!e.backKey()) return fail("the back key reached nothing");
            return ok;
        }
        for (auto& [name, k] : keys)
            if (rest == name) {
                e.key(k);
                return ok;
            }
        if (rest.size() == 1 && std::isalpha(static_cast<unsigned char>(rest[0]))) {
            e.keyChar(char32_t(rest[0]));
            return ok;
        }
        return fail("key takes back, enter, backspace, tab, shift+tab, up, down, left, right or a letter");
    }
    if (cmd == "drag" || cmd == "wheel") {
        // drag NAME DX DY: a press on the object's middle that moves by (DX, DY) design pixels
        // over a tenth of a second, then lets go. wheel NAME NOTCHES: the wheel over its middle.
        std::istringstream parts(rest);
        std::string name, a, b;
        parts >> name >> a >> b;
        Node* n = name.empty() ? nullptr : findInScreens(name);
        if (!n) return fail("no screen object named " + name);
        if (!n->activeInHierarchy()) return fail(name + " is not visible");
        Vec2 at = n->worldTransform().apply({n->size().x / 2, n->size().y / 2});
        if (cmd == "wheel") {
            auto notches = number(a);
            if (!notches || !b.empty()) return fail("wheel takes NAME NOTCHES");
            if (!e.wheel(at, float(*notches))) return fail("nothing under " + name + " takes the wheel");
            return ok;
        }
        auto dx = number(a), dy = number(b);
        if (!dx || !dy) return fail("drag takes NAME DX DY");
        e.pointerDown(at);
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            hooks_.gameFrame(1.0f / 60.0f);
            e.pointerMove(at + Vec2{float(*dx), float(*dy)} * (float(i) / steps));
        }
        bool dragged = e.dragging();
        e.pointerUp(at + Vec2{float(*dx), float(*dy)});
        if (!dragged) return fail("nothing under " + name + " takes a drag");
        return ok;
    }
    if (cmd == "hover" || cmd == "hold" || cmd == "release" || cmd == "click") {
        // The pointer as a mouse moves it: over an object's middle (its name or path) or a
        // design point "X Y". hover moves it there (hover off: out of the window), hold moves
        // it there and holds the button down, release lets go (where it is, or where it is
        // told), click is hold and release on one spot. Unlike tap, what is on top there takes it.
        if (cmd == "hover" && rest == "off") {
            e.pointerLeave();
            return ok;
        }
        Vec2 at = e.pointerPosition();
        if (!rest.empty() || cmd != "release") {
            std::istringstream parts(rest);
            std::string a, b, extra;
            parts >> a >> b >> extra;
            auto x = number(a), y = number(b);
            if (x && y && extra.empty()) {
                at = {float(*x), float(*y)};
            } else {
                Node* n = rest.empty() ? nullptr : findInScreens(rest);
                if (!n) return fail(cmd + " takes the name of a screen object or a point X Y");
                if (!n->activeInHierarchy()) return fail(rest + " is not visible");
                at = n->worldTransform().apply({n->size().x / 2, n->size().y / 2});
            }
        }
        if (cmd == "release" && !e.pointerHeld()) return fail("release: the pointer holds nothing down");
        if ((cmd == "hold" || cmd == "click") && e.pointerHeld()) return fail(cmd + ": the pointer is held down already");
        e.pointerMove(at);
        if (cmd == "hold" || cmd == "click") e.pointerDown(at);
        if (cmd == "release" || cmd == "click") e.pointerUp(at);
        return ok;
    }
    if (cmd == "pause") {
        if (e.paused()) return fail("the game is already in the background");
        if (!e.pause()) return fail("pause reached no screen");
        return ok;
    }
    if (cmd == "resume") {
        if (!e.paused()) return fail("the game is not in the background");
        if (!e.resume()) return fail("resume reached no screen");
        return ok;
    }
    if (cmd == "clock") {
        if (rest.empty()) return fail("clock takes an ISO 8601 time or +N{d,h,m,s}");
        if (rest[0] == '+' || rest[0] == '-') {
            char unit = rest.back();
            auto n = number(rest.substr(0, rest.size() - 1));
            double mult = unit == 'd' ? 86400 : unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
            if (!n || mult == 0) return fail("clock +N takes a unit d, h, m or s");
            if (!hooks_.moveClock(*n * mult)) return fail("the clock stays between the years 1 and 9999");
            return ok;
        }
        if (!hooks_.setClock(rest)) return fail("not an ISO 8601 time from the years 1 to 9999: " + rest);
        return ok;
    }
    if (cmd == "dialog") {
        auto n = number(rest);
        if (!n || (*n != 1 && *n != 2)) return fail("dialog takes 1 or 2");
        if (!DialogLayer::instance().hasOpenDialog()) return fail("no dialog is open");
        if (!DialogLayer::instance().press(size_t(*n) - 1)) return fail("the dialog has no button " + rest);
        return ok;
    }
    if (cmd == "dump") {
        if (rest.empty()) return dump();
        Node* n = findInScreens(rest);
        if (!n) return fail("no screen object named " + rest);
        return dumpNode(n, !n->parent() || n->parent()->activeInHierarchy());
    }
    if (cmd == "state") return hooks_.state ? hooks_.state() : nlohmann::json::object();
    if (cmd == "prefs") return prefs();
    if (cmd == "events") return hooks_.events ? hooks_.events() : nlohmann::json::array();
    if (cmd == "notifications")
        return hooks_.notifications ? hooks_.notifications() : nlohmann::json{{"notifications", nlohmann::json::array()}};
    if (cmd == "sounds") return hooks_.sounds ? hooks_.sounds() : nlohmann::json::array();
    if (cmd == "social") {
        // What the settings panel's sharing and game-service buttons ask, without a panel to
        // hear the report.
        SocialManager& sm = SocialManager::instance();
        if (rest == "twitter") sm.shareOnTwitter(nullptr);
        else if (rest == "facebook") sm.shareOnFacebook(nullptr);
        else if (rest == "feedback") sm.sendEmail(nullptr);
        else if (rest == "achievements") sm.showAcheivementBoard();
        else if (rest == "leaderboard") sm.showLeaderBoard();
        else if (rest == "rate") sm.showInAppRatingView();
        else return fail("social takes twitter, facebook, feedback, achievements, leaderboard or rate");
        return ok;
    }
    if (cmd == "cache") {
        // The pictures the game wrote into its cache folder (shared screenshots), by name.
        nlohmann::json files = nlohmann::json::array();
        if (System* sys = services().system) {
            std::error_code ec;
            std::vector<std::string> names;
            for (auto& entry : std::filesystem::directory_iterator(sys->temporaryCacheFolder(), ec))
                if (entry.is_regular_file(ec) && entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            for (auto& n : names) files.push_back(n);
        }
        return nlohmann::json{{"files", files}};
    }
    if (cmd == "opened") return hooks_.opened ? hooks_.opened() : nlohmann::json::array();
    if (cmd == "screenshot") {
        if (rest.empty()) return fail("screenshot needs a file name");
        if (!hooks_.screenshot(rest)) return fail("could not write " + rest);
        return ok;
    }
    if (cmd == "expect") {
        // expect COMMAND [ARGS] /json/pointer VALUE: runs the command and compares one member of
        // its answer; the pointer is the first word that starts with "/".
        std::istringstream parts(rest);
        std::string sub, word, pointer;
        while (parts >> word) {
            if (word[0] == '/') {
                pointer = word;
                break;
            }
            sub += (sub.empty() ? "" : " ") + word;
        }
        std::string expected;
        std::getline(parts, expected);
        expected = trim(expected);
        if (sub.empty() || pointer.empty() || expected.empty()) return fail("expect takes COMMAND /pointer VALUE");
        const std::string subCmd = sub.substr(0, sub.find(' '));
        if (subCmd == "expect" || subCmd == "quit" || subCmd == "wait" || subCmd == "sleep")
            return fail("expect cannot run " + subCmd);
        nlohmann::json want = nlohmann::json::parse(expected, nullptr, false);
        if (want.is_discarded()) return fail("expected value is not JSON: " + expected);
        bool subFailed = false, subQuit = false;
        nlohmann::json got = execute(sub, subFailed, subQuit);
        if (subFailed) return fail(sub + " failed: " + got.dump());
        nlohmann::json::json_pointer ptr;
        try { ptr = nlohmann::json::json_pointer(pointer); } catch (...) { return fail("not a JSON pointer: " + pointer); }
        if (!got.contains(ptr)) return fail(sub + " has no " + pointer);
        if (got.at(ptr) != want)
            return fail(sub + " " + pointer + " is " + got.at(ptr).dump() + ", expected " + want.dump());
        return ok;
    }
    if (cmd == "ads") {
        std::istringstream parts(rest);
        std::string kind, fill, extra;
        parts >> kind >> fill >> extra;
        if (!hooks_.adFill || !extra.empty() || !hooks_.adFill(kind, fill))
            return fail("ads takes interstitial|rewarded|banner and fill|nofill|fail");
        return ok;
    }
    if (cmd == "quit") {
        quit = true;
        return ok;
    }
    return fail("unknown command " + cmd);
}

namespace {

enum class LineRead { Line, End, TooLong, Failed };

// One line of at most maxBytes bytes, without its line end.
LineRead readLine(std::istream& in, std::string& line, size_t maxBytes) {
    line.clear();
    std::streambuf* sb = in.rdbuf();
    if (!sb) return LineRead::End;
    try {
        for (bool any = false;; any = true) {
            const int c = sb->sbumpc();
            if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
            if (c == '\n') return LineRead::Line;
            if (line.size() >= maxBytes) return LineRead::TooLong;
            line.push_back(char(c));
        }
    } catch (const std::exception&) {
        return LineRead::Failed;  // the stream buffer reports read errors by throwing
    }
}

} // namespace

int Automation::run(std::istream& in, std::ostream& out) {
    int status = 0;
    std::string line;
    for (size_t number = 1;; ++number) {
        const LineRead r = readLine(in, line, kMaxLineBytes);
        if (r == LineRead::End) break;
        if (r != LineRead::Line) {
            const std::string what = r == LineRead::TooLong
                                         ? "line " + std::to_string(number) + " of the script is longer than " +
                                               std::to_string(kMaxLineBytes) + " bytes"
                                         : "the script cannot be read after line " + std::to_string(number - 1);
            out << error(what).dump() << std::endl;
            return 2;
        }
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        bool failed = false, quit = false;
        nlohmann::json answer;
        try {
            answer = execute(t, failed, quit);
        } catch (const std::exception& ex) {
            answer = error(std::string("command failed: ") + ex.what());
            failed = true;
        }
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        if (failed) status = 1;
        if (quit || engine().quitRequested()) break;
    }
    return status;
}

} // namespace wl
