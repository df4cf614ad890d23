#include "services/RemoteParamManager.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/GameEvents.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"
#include "core/ZOQRemoteSettings.hpp"

namespace wl {

namespace {

// An integral number that fits 32 bits; none for anything else.
std::optional<int32_t> asInt32(const nlohmann::json& v) {
    double d;
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
            return int32_t(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return int32_t(i);
    }
    if (!v.is_number_float()) return std::nullopt;
    d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
        d > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return int32_t(d);
}

} // namespace

void RemoteParamManager::post(RemoteConfigResponse response) {
    std::weak_ptr<bool> life = alive_;
    auto work = [this, life, response = std::move(response)] {
        if (!life.expired()) ApplyRemoteSettings(response);
    };
    if (auto* q = services().mainQueue) q->post(work);
    else engine().mainQueue().post(work);
}

void RemoteParamManager::InitializeRemoteConfigAsync(std::function<void(bool ok)> done) {
    auto* rc = services().remoteConfig;
    if (!rc) {
        done(false);
        return;
    }
    std::weak_ptr<bool> life = alive_;
    rc->initialize([rc, life, done](bool ok) {
        if (life.expired()) return;
        if (!ok) {
            done(false);
            return;
        }
        if (rc->isSignedIn()) {
            done(true);
            return;
        }
        rc->signInAnonymously([life, done](bool signedIn) {
            if (!life.expired()) done(signedIn);
        });
    });
}

void RemoteParamManager::start() {
    std::weak_ptr<bool> life = alive_;
    InitializeRemoteConfigAsync([this, life](bool ok) {
        if (life.expired()) return;
        if (!ok) {
            // No report would ever come: go on with the built-in values.
            logWarning("Remote settings unavailable (initialisation or sign-in failed)");
            post({RemoteConfigResponse::Default, {}});
            return;
        }
        services().remoteConfig->fetch([this, life](const RemoteConfigResponse& r) {
            if (!life.expired()) post(r);
        });
    });
}

void RemoteParamManager::ApplyRemoteSettings(const RemoteConfigResponse& configResponse) {
    if (isLoaded) return;
    isLoaded = true;

    auto& settings = ZOQRemoteSettings::shared();
    switch (configResponse.origin) {
    case RemoteConfigResponse::Remote: {
        logInfo("New settings loaded this session; update values accordingly.");
        auto doc = nlohmann::json::parse(configResponse.json, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            logWarning("Remote settings are not a JSON object; keeping the built-in values");
            break;
        }
        // A missing key takes its "missing" value; a key of the wrong type leaves the field at
        // its built-in value.
        std::string tId;
        if (auto it = doc.find("tId"); it != doc.end()) {
            if (it->is_string()) tId = it->get<std::string>();
            else logWarning("Remote setting tId is not a text; ignored");
        }
        if (!tId.empty()) settings.themeId = tId;
        logInfo("theme is " + clipForLog(tId));

        if (auto it = doc.find("adLevel"); it == doc.end()) settings.adLevel = 0;
        else if (auto v = asInt32(*it)) settings.adLevel = *v;
        else logWarning("Remote setting adLevel is not a whole number; ignored");

        if (auto it = doc.find("useLocalTime"); it == doc.end()) settings.useLocalTime = false;
        else if (it->is_boolean()) settings.useLocalTime = it->get<bool>();
        else logWarning("Remote setting useLocalTime is not true or false; ignored");

        if (auto it = doc.find("adLevelCount"); it == doc.end()) settings.adLevelCount = 1;
        else if (auto v = asInt32(*it)) settings.adLevelCount = *v == 0 ? 1 : *v;
        else logWarning("Remote setting adLevelCount is not a whole number; ignored");
        break;
    }
    case RemoteConfigResponse::Cached:
        logInfo("No settings loaded this session; using cached values from a previous session.");
        break;
    case RemoteConfigResponse::Default:
    default:
        logInfo("No settings loaded this session; using default values.");
        break;
    }

    gameEvents().send(RemoteSettingsLoaded{});
}

} // namespace wl
