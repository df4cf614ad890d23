// The start-up benchmark's own options: the game quits after its first frame, or once the board
// is drawn, and says when each came.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

TEST(StartFigures, TheGameQuitsAfterTheFrameAskedForAndReportsIt) {
    fs::path dir = fs::temp_directory_path() / ("wl-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* option : {"--exit-after-first-frame", "--exit-when-playable"}) {
        SCOPED_TRACE(option);
        std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + WL_GAME_BINARY +
                          " --headless --stats " + option + " --data-dir " + (dir / "data").string() + " 2>" +
                          (dir / "err.txt").string();
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(dir / "err.txt");
        std::vector<nlohmann::json> figures;
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '{') figures.push_back(nlohmann::json::parse(line, nullptr, false));
        ASSERT_FALSE(figures.empty());
        EXPECT_GT(figures[0].value("firstFrameMs", 0.0), 0.0);
        if (std::string(option) == "--exit-when-playable") {
            ASSERT_EQ(figures.size(), 2u);
            EXPECT_GE(figures[1].value("playableMs", 0.0), figures[0].value("firstFrameMs", 0.0));
        }
    }
    fs::remove_all(dir);
}
