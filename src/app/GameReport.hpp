#pragma once
// What the automation interface reports about the game itself.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace wl {

nlohmann::json gameStateReport();       // coins, category, levels, word, and the board once it exists
nlohmann::json takeAnalyticsEvents();   // [{"name","params"}] since the last call
std::optional<std::string> decodeStoredText(const std::string& stored);  // Base64 of UTF-8 -> text

} // namespace wl
