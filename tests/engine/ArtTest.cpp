// The UI art in data/art: every picture the game asks for by name exists, and
// each file keeps to what the game's SVG renderer (NanoSVG) can draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef WL_SOURCE_DIR
#define WL_SOURCE_DIR "."
#endif

namespace {

namespace fs = std::filesystem;

fs::path artDir() { return fs::path(WL_SOURCE_DIR) / "data" / "art"; }

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Picture names that the screens, the board and the menus use.
const char* const kNamedPictures[] = {
    "background", "hintAreaBg", "playAreaBg", "inAppBg",
    "kid-background", "kid-hintAreaBg", "kid-playAreaBg", "kid-inAppBg",
    "logo-background", "logo-hintAreaBg", "logo-playAreaBg", "logo-inAppBg",
    "daily-background", "daily-hintAreaBg", "daily-playAreaBg", "daily-inAppBg",
    "tryAgain", "weldone", "coin", "hint", "hint-yellow", "teasureIcon", "teasureIcon-yellow", "loading-spinner",
    "treasure--box-close", "treasure--box-open", "soundOn", "soundOff", "settings", "close",
    "qIcon", "qIcon_selected", "iconCat", "iconCat_selected", "pic", "pic-selected",
    "kids-play", "kids-play-selected", "logo", "logo-selected", "questAlertBG1", "questAlertBG2",
    "disabled", "done", "loading", "text",
    "bonus-x2", "bonus-x3", "bonus-x4", "bonus-x5", "bonus-x10",
    "hand", "panel", "panel-small", "button-green", "button-blue", "button-orange", "button-grey",
    "button-round", "slot", "slot-filled",
    "reset", "share", "video", "store",
    // the settings: theme swatches, and the promotion banner's games
    "swatch-default", "swatch-sunset", "swatch-ocean", "swatch-forest", "swatch-ring",
    "promo-mines001", "promo-sudoku001", "promo-solitaire001", "promo-kart001", "promo-chess001", "promo-blocks001",
};

// Every theme the settings offer dresses the loading screen, the title, the background and the
// game screen's buttons (and, below, every letter tile).
const char* const kThemes[] = {"sunset", "ocean", "forest"};
const char* const kThemedPictures[] = {"background", "loading", "text", "hint", "hint-yellow", "reset", "share", "video", "store", "tile"};

std::string letterFile(char c) {
    return (c >= 'A' && c <= 'Z') ? std::string(1, c) + "_upper" : std::string(1, c);
}

}  // namespace

TEST(Art, EveryNamedPictureAndLetterTileExists) {
    std::vector<std::string> names(std::begin(kNamedPictures), std::end(kNamedPictures));
    for (char c = 'a'; c <= 'z'; ++c) {
        for (char l : {c, static_cast<char>(c - 'a' + 'A')}) {
            names.push_back(letterFile(l));
            for (const char* theme : kThemes) names.push_back(std::string(theme) + "-" + letterFile(l));
            for (const char* scheme : {"-dark", "-light"}) names.push_back(letterFile(l) + scheme);
        }
    }
    for (const char* theme : kThemes)
        for (const char* picture : kThemedPictures) names.push_back(std::string(theme) + "-" + picture);
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::is_regular_file(artDir() / (name + ".svg"))) << "missing data/art/" << name << ".svg";
    }
}

TEST(Art, FilesUseOnlyWhatTheRendererDraws) {
    // NanoSVG ignores text, filters, masks, patterns, clipping, <use>, style sheets,
    // embedded images and rgba() colours: a picture that relies on them would draw wrong.
    const char* const forbidden[] = {"<text", "<filter", " filter=", "<mask", " mask=", "<pattern", "<use",
                                     "<style", "<image", "<clipPath", "rgba(", "NaN"};
    const std::regex header(R"re(<svg [^>]*width="(\d+)" height="(\d+)" viewBox="0 0 (\d+) (\d+)")re");
    // Gradients must be in percent (or user space): NanoSVG reads bare fractions as pixels.
    const std::regex bareFraction(R"re(\b[xy][12]="[01](\.\d+)?")re");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(artDir())) {
        if (entry.path().extension() != ".svg") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        const std::string text = slurp(entry.path());
        for (const char* f : forbidden) EXPECT_EQ(text.find(f), std::string::npos) << "uses " << f;
        std::smatch m;
        const std::string head = text.substr(0, text.find('>') + 1);
        ASSERT_TRUE(std::regex_search(head, m, header)) << "needs width, height and a matching viewBox";
        EXPECT_EQ(m[1].str(), m[3].str());
        EXPECT_EQ(m[2].str(), m[4].str());
        for (auto at = text.find("<linearGradient"); at != std::string::npos; at = text.find("<linearGradient", at + 1)) {
            const std::string tag = text.substr(at, text.find('>', at) - at);
            EXPECT_FALSE(std::regex_search(tag, bareFraction)) << tag;
        }
    }
    EXPECT_GT(files, 0) << "no art found under " << artDir();
}
