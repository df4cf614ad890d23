#include "app/GameReport.hpp"

#include "board/BoardReport.hpp"
#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "core/ZOQUtill.hpp"
#include "services/AnalyticsManager.hpp"

namespace wl {

nlohmann::json gameStateReport() {
    nlohmann::json j;
    GameStateManager& gsm = GameStateManager::Instance();
    const UserInfo* user = gsm.user();
    j["coins"] = user ? nlohmann::json(gsm.getCoins()) : nlohmann::json();
    j["category"] = user ? nlohmann::json(gsm.userCategory()) : nlohmann::json();
    nlohmann::json levels = nlohmann::json::object();
    for (int32_t cat = 0; cat < 4; ++cat)
        levels[std::to_string(cat)] = user ? nlohmann::json(user->levelIdOf(cat)) : nlohmann::json();
    j["levels"] = std::move(levels);
    j["word"] = user ? nlohmann::json(gsm.getCurrentLevelWord()) : nlohmann::json();
    nlohmann::json board = boardReport();
    if (board.is_object())
        for (auto& [k, v] : board.items()) j[k] = v;
    return j;
}

nlohmann::json takeAnalyticsEvents() {
    nlohmann::json out = nlohmann::json::array();
    for (auto& e : AnalyticsManager::instance().takeEvents())
        out.push_back({{"name", e.name}, {"params", e.params}});
    return out;
}

std::optional<std::string> decodeStoredText(const std::string& stored) {
    auto bytes = ZOQUtill::base64Decode(stored);
    if (!bytes || !ZOQUtill::isValidUtf8(*bytes)) return std::nullopt;
    return bytes;
}

} // namespace wl
