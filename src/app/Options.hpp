#pragma once
#include <optional>
#include <string>
#include <vector>

namespace wl {

struct Options {
    std::string dataDir;            // "" = the default folder
    bool headless = false;
    std::string script;             // file, "-" for standard input, "" for none
    std::optional<uint32_t> seed;
    std::string clock;              // ISO 8601 start of the device clock, "" = real time
    std::string worldTimeUrl;
    std::string remoteConfig;
    std::string importPrefs;
    std::optional<std::string> fromNotification;   // the intent data of the notification that opened the game
    bool version = false;
    bool help = false;
    bool stats = false;             // print start-up figures as one JSON line on standard error
    bool exitAfterFirstFrame = false;
    bool exitWhenPlayable = false;  // quit once the board's first frame is shown
    int windowWidth = 0, windowHeight = 0;   // --window WxH; 0 = the default size
    std::string error;              // set when the command line is wrong
};

Options parseOptions(const std::vector<std::string>& args);
std::string usageText();
// $XDG_DATA_HOME/wordlume, else ~/.local/share/wordlume.
std::string defaultDataDir();

} // namespace wl
