#include "app/GameReport.hpp"

#include "core/ZOQUtill.hpp"

namespace wl {

nlohmann::json gameStateReport() { return nlohmann::json::object(); }
nlohmann::json takeAnalyticsEvents() { return nlohmann::json::array(); }

std::optional<std::string> decodeStoredText(const std::string& stored) {
    auto bytes = ZOQUtill::base64Decode(stored);
    if (!bytes || !ZOQUtill::isValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

void prepareGame() {}

} // namespace wl
