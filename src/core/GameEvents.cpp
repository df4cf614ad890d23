#include "core/GameEvents.hpp"

namespace wl {

EventBus& gameEvents() {
    static EventBus bus;
    return bus;
}

} // namespace wl
