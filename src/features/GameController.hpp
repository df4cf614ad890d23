#pragma once
// The game screen's controller. For now it owns the back key: it closes the first open panel in
// its order, and with none open it asks whether to quit.
#include <string>
#include <vector>

#include "core/Panels.hpp"
#include "engine/Behaviour.hpp"

namespace wl {

class GameController : public Behaviour, public GameScreenController {
public:
    std::string className() const override { return "GameController"; }

    bool backKeyPressed() override;
    // The panels the back key closes, the first open one first: the menu, the settings, the
    // level-up screen, the treasure box, the hint menu. The coins menu and the daily-reward
    // calendar come after the settings, and the tutorial last, as they are built.
    std::vector<ClosablePanel*> backKeyOrder() const;
};

} // namespace wl
