#pragma once
// What the board shows, for the automation interface's state.
#include <nlohmann/json.hpp>

namespace wl {

// null when no board is live; otherwise
//   {"slots": [{"name","index","filled","letter"}] for the slots of the answer,
//    "pad":   [{"name","letter","visible","inSlot","fixed"}] for the twenty tiles}
nlohmann::json boardReport();

} // namespace wl
