#include "board/BoardHooks.hpp"

namespace wl {

BoardHooks& boardHooks() {
    static BoardHooks hooks;
    return hooks;
}

} // namespace wl
