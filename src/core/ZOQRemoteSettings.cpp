/*
 * Keeps the settings in a resettable pointer: resetShared destroys the object, ending earlier
 * references, and the next shared call builds another.
 */
#include "core/ZOQRemoteSettings.hpp"

#include <memory>

namespace wl {

namespace {
std::unique_ptr<ZOQRemoteSettings>& slot() {
    static std::unique_ptr<ZOQRemoteSettings> s;
    return s;
}
} // namespace

ZOQRemoteSettings& ZOQRemoteSettings::shared() {
    if (!slot()) slot().reset(new ZOQRemoteSettings());
    return *slot();
}

void ZOQRemoteSettings::resetShared() { slot().reset(); }

} // namespace wl
