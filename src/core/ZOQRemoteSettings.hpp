#pragma once
// Values that tune the game after release, from the remote configuration. They start at the
// built-in defaults every launch; the loading screen's RemoteParamManager writes the fresh ones.
#include <cstdint>
#include <string>

namespace wl {

class ZOQRemoteSettings {
public:
    static ZOQRemoteSettings& shared();
    static void resetShared();   // back to the built-in defaults (tests)

    std::string themeId;         // the theme chosen on this device when created ("" = default theme)
    int32_t adLevel = 0;         // completed levels from which interstitials between levels start; <= 0: never
    int32_t adLevelCount = 2;    // an interstitial after every sub-level that is a multiple of it; -1: every level
    bool useLocalTime = true;    // a failed world-time request may use the device clock

private:
    ZOQRemoteSettings() = default;
};

} // namespace wl
