#include "app/Options.hpp"

#include <cstdio>
#include <cstdlib>

namespace wl {

std::string usageText() {
    return "usage: wordlume [--data-dir DIR] [--headless] [--script FILE|-] [--seed N] [--clock ISO8601]\n"
           "                [--world-time-url URL] [--remote-config FILE|URL] [--import-prefs FILE]\n"
           "                [--from-notification JSON]\n"
           "                [--window WxH] [--stats] [--exit-after-first-frame]\n"
           "                [--exit-when-playable] [--version] [--help]\n"
           "\n"
           "  --data-dir DIR          where the player's progress is kept (default $XDG_DATA_HOME/wordlume)\n"
           "  --headless              no window: draw off-screen, 1/60 s per frame as fast as possible\n"
           "  --script FILE|-         run automation commands from FILE or standard input\n"
           "  --seed N                seed of the random generator (letter pads)\n"
           "  --clock ISO8601         the device clock starts at this local time\n"
           "  --world-time-url URL    base URL of the world-time service\n"
           "  --remote-config SRC     remote settings from a JSON file or an http(s) URL\n"
           "  --import-prefs FILE     store every entry of FILE (the form `prefs` prints) before start-up\n"
           "  --from-notification JSON  start as if opened from a notification with that intent data\n"
           "  --window WxH            the window's first size in points (default 450x800)\n"
           "  --stats                 print the times to the first frame and to the playable board, and\n"
           "                          the peak memory, on standard error\n"
           "  --exit-after-first-frame  quit once the first frame is shown (for start-up benchmarks)\n"
           "  --exit-when-playable    quit once the board's first frame is shown (for start-up benchmarks)\n";
}

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/wordlume";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/wordlume";
}

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    auto value = [&](size_t& i, std::string& out) {
        if (i + 1 >= args.size()) {
            o.error = "option " + args[i] + " needs a value";
            return false;
        }
        out = args[++i];
        return true;
    };
    for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--data-dir") value(i, o.dataDir);
        else if (a == "--headless") o.headless = true;
        else if (a == "--script") value(i, o.script);
        else if (a == "--seed") {
            if (value(i, v)) {
                char* end = nullptr;
                unsigned long n = std::strtoul(v.c_str(), &end, 10);
                if (v.empty() || *end || v[0] == '-' || n > 0xFFFFFFFFul) o.error = "--seed takes a number from 0 to 4294967295";
                else o.seed = uint32_t(n);
            }
        } else if (a == "--clock") value(i, o.clock);
        else if (a == "--world-time-url") value(i, o.worldTimeUrl);
        else if (a == "--remote-config") value(i, o.remoteConfig);
        else if (a == "--import-prefs") value(i, o.importPrefs);
        else if (a == "--from-notification") {
            if (value(i, v)) o.fromNotification = v;
        }
        else if (a == "--version") o.version = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--stats") o.stats = true;
        else if (a == "--exit-after-first-frame") o.exitAfterFirstFrame = true;
        else if (a == "--exit-when-playable") o.exitWhenPlayable = true;
        else if (a == "--window") {
            if (value(i, v)) {
                int w = 0, h = 0;
                char x = 0, rest = 0;
                if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 100 || h < 100 ||
                    w > 10000 || h > 10000)
                    o.error = "--window takes WIDTHxHEIGHT in points, for example 450x800";
                else
                    o.windowWidth = w, o.windowHeight = h;
            }
        }
        else o.error = "unknown option " + a;
    }
    return o;
}

} // namespace wl
