#include "features/PanelHooks.hpp"

namespace wl {

PanelHooks& panelHooks() {
    static PanelHooks hooks;
    return hooks;
}

} // namespace wl
