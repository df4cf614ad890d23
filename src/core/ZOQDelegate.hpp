#pragma once
// How a share or the feedback e-mail reports back to the panel that started it: the task
// (ZOQTasks, core/AppMacros.hpp) and what the service said.
#include <cstdint>
#include <string>

namespace wl {

class ZOQDelegate {
public:
    virtual ~ZOQDelegate() = default;
    virtual void taskDone(int32_t pTask, const std::string& pInfo) = 0;
    virtual void taskNotDone(int32_t pTask, const std::string& pInfo) = 0;
};

} // namespace wl
