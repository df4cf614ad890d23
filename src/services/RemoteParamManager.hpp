#pragma once
// Fetches the remote settings once per launch, on the loading screen, writes them into
// ZOQRemoteSettings and then tells the loading screen that the remote answer is in.
#include <functional>
#include <memory>

#include "engine/Behaviour.hpp"
#include "platform/OutsideServices.hpp"

namespace wl {

class RemoteParamManager : public Behaviour {
public:
    std::string className() const override { return "RemoteParamManager"; }
    void start() override;

    // Initialises the remote-configuration service and signs in anonymously when needed;
    // done(false) when either fails (or there is no such service).
    void InitializeRemoteConfigAsync(std::function<void(bool ok)> done);
    // Applies the first report of the launch; later ones change nothing.
    void ApplyRemoteSettings(const RemoteConfigResponse& configResponse);

    bool isLoaded = false;

private:
    // Hands the report to the main thread, to run after the current frame's work.
    void post(RemoteConfigResponse response);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace wl
