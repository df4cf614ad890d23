#pragma once
// Fakes installed, the game's single instances fresh, and a small catalogue in the real format.
#include <string>

#include <nlohmann/json.hpp>

#include "core/GameStateManager.hpp"
#include "core/ZOQStoreManager.hpp"
#include "core/ZOQUtill.hpp"
#include "core/ZOQRemoteSettings.hpp"
#include "support/Fakes.hpp"

namespace wl::test {

// Main level M with n entries "M-1".."M-n", words "wMsS".
inline nlohmann::json mainLevel(int m, int n, int pictures = 2) {
    nlohmann::json arr = nlohmann::json::array();
    for (int s = 1; s <= n; ++s) {
        std::string id = std::to_string(m) + "-" + std::to_string(s);
        nlohmann::json pics = nlohmann::json::array();
        for (int p = 0; p < pictures; ++p) pics.push_back("pic" + id + "_" + std::to_string(p));
        arr.push_back({{"l", id}, {"w", "w" + std::to_string(m) + "s" + std::to_string(s)}, {"i", pics}});
    }
    return arr;
}

inline storeData::Texts smallCatalogue() {
    nlohmann::json general = nlohmann::json::object();
    general["1"] = mainLevel(1, 10);
    general["1"][0] = {{"l", "1-1"}, {"w", "arm-chair"}, {"i", {"arm", "chair"}}};
    general["1"][2] = {{"n", {"basket", "ball"}}, {"l", "1-3"}, {"w", "basketball"}, {"i", {"basket", "ball"}}};
    general["1"][3] = {{"l", "1-4"}, {"w", "taxi"}, {"i", {"taxi"}}};
    general["2"] = mainLevel(2, 10);
    general["29"] = mainLevel(29, 10);
    general["29"][8]["l"] = "28-9";        // as the real text has it
    general["31"] = mainLevel(31, 10);
    general["31"][0]["w"] = "sand-stone";
    nlohmann::json later = nlohmann::json::object();
    later["31"] = mainLevel(31, 10);
    later["31"][0]["w"] = "not-this";
    later["40"] = mainLevel(40, 10);
    nlohmann::json kids = nlohmann::json::object();
    kids["1"] = mainLevel(1, 10, 1);
    kids["1"][0] = {{"l", "1-1"}, {"w", "cat"}, {"i", {"cat"}}};
    kids["11"] = mainLevel(11, 4, 1);
    nlohmann::json logo = nlohmann::json::object();
    logo["1"] = mainLevel(1, 10, 1);
    logo["5"] = mainLevel(5, 9, 1);
    nlohmann::json daily = nlohmann::json::object();
    daily["1"] = mainLevel(1, 10);
    daily["1"][0] = {{"l", "1-1"}, {"w", "lifetime"}, {"i", {"life", "time"}}, {"n", {"life", "time"}}};
    return {general.dump(), later.dump(), kids.dump(), logo.dump(), daily.dump(), "{}"};
}

class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        GameStateManager::resetInstance();
        ZOQRemoteSettings::resetShared();
        ZOQStoreManager::instance().clear();
        storeData::replaceTexts(smallCatalogue());
    }
    ~CoreTest() override {
        GameStateManager::resetInstance();
        ZOQRemoteSettings::resetShared();
        ZOQStoreManager::instance().clear();
        storeData::replaceTexts(std::nullopt);
    }
    void loadCatalogue() { ZOQStoreManager::instance().loadMetaData(); }
    GameStateManager& gsm() { return GameStateManager::Instance(); }
    std::string stored(const std::string& key) { return ZOQUtill::getEncryptedValue(key); }   // decoded
    // A second start: drop the instance and load again from the same store.
    GameStateManager& restart() {
        GameStateManager::resetInstance();
        GameStateManager::Instance().loadGame();
        return GameStateManager::Instance();
    }
    FakeServices fakes;
};

} // namespace wl::test
