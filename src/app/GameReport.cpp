#include "app/GameReport.hpp"

namespace wl {

nlohmann::json gameStateReport() { return nlohmann::json::object(); }
nlohmann::json takeAnalyticsEvents() { return nlohmann::json::array(); }
std::optional<std::string> decodeStoredText(const std::string&) { return std::nullopt; }
void prepareGame() {}

} // namespace wl
