// The game carries its data, level pictures and fonts inside the program: a copy of it runs
// anywhere, with every picture.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Embedded.hpp"
#include "engine/Resources.hpp"
#include "platform/sdl/PictureRaster.hpp"

namespace fs = std::filesystem;
using namespace wl;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

TEST(Travel, EveryPictureTheManifestNamesIsCarried) {
    auto manifest = nlohmann::json::parse(std::string(embedded::file("pictures.json").value_or("")), nullptr, false);
    ASSERT_TRUE(manifest.is_object());
    ASSERT_GT(manifest.size(), 100u);
    // The build crops the second set as the content tools do, both by data/picture-sets.json.
    auto sets = nlohmann::json::parse(std::string(embedded::file("picture-sets.json").value_or("")), nullptr, false);
    std::string crop;
    if (sets.is_object() && sets.contains("openmoji") && sets["openmoji"].is_object()) crop = sets["openmoji"].value("viewBox", "");
    ASSERT_FALSE(crop.empty());
    for (auto& [name, file] : manifest.items()) {
        // (The game's own art of the same name, where there is one, comes first.)
        EXPECT_TRUE(Resources::instance().picture(name).has_value()) << name;
        auto bytes = embedded::file("pictures/" + file.get<std::string>());
        ASSERT_TRUE(bytes.has_value()) << name;
        EXPECT_TRUE(svgIntrinsicSize(*bytes).has_value()) << name << " is no readable SVG";
        // The second set's pictures are cropped to the view box that lets them fill their holder.
        if (file.get<std::string>().rfind("openmoji/", 0) == 0) {
            EXPECT_NE(bytes->find("viewBox=\"" + crop + "\""), std::string_view::npos) << name << " is not cropped to " << crop;
        }
    }
    for (const char* font : {"fonts/Quicksand-Bold.ttf", "fonts/Lato-Regular.ttf", "fonts/Lato-Bold.ttf"})
        EXPECT_GT(embedded::file(font).value_or("").size(), 10000u) << font;
}

TEST(Travel, ACopyOfTheProgramElsewhereShowsEveryPictureAndText) {
    fs::path dir = fs::temp_directory_path() / ("wl-travel-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "elsewhere");
    fs::path game = dir / "elsewhere" / "wordlume";
    fs::copy_file(WL_GAME_BINARY, game);
    fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
    // Nothing in the program points back at the source tree's packages or the system's fonts.
    std::string program = readAll(game);
    EXPECT_EQ(program.find("node_modules"), std::string::npos);
    EXPECT_EQ(program.find("/usr/share/fonts"), std::string::npos);

    // The first level, drawn for a screenshot, run from the copy's own folder.
    std::ofstream(dir / "look.wls") << "wait 3\nscreenshot " << (dir / "board.png").string() << "\nstate\n";
    std::string cmd = "cd " + (dir / "elsewhere").string() + " && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./wordlume" +
                      " --headless --seed 7 --data-dir " + (dir / "data").string() + " --script " +
                      (dir / "look.wls").string() + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << readAll(dir / "out.txt");
    EXPECT_TRUE(fs::exists(dir / "board.png"));
    std::string err = readAll(dir / "err.txt");
    for (const char* fault : {"Missing picture", "does not carry", "does not render", "Fonts not found"})
        EXPECT_EQ(err.find(fault), std::string::npos) << fault << " in:\n" << err;
    EXPECT_NE(readAll(dir / "out.txt").find("\"word\""), std::string::npos);
    fs::remove_all(dir);
}
