#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl::embedded {

// The files of data/ that the build carries inside the game, by path relative to data/
// ("levels/general.json", "layouts/GameScene.json", "art/coin.svg").
std::optional<std::string_view> file(std::string_view path);
std::vector<std::string> list(std::string_view prefix);   // sorted paths that start with prefix

} // namespace wl::embedded
