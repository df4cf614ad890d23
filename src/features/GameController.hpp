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
    // The panels the back key closes, the first open one first: the menu, then the hint menu.
    // The settings, the coins menu, the daily-reward calendar and the level-up screen come
    // between them, and the tutorial after the hint menu, as they are built.
    std::vector<ClosablePanel*> backKeyOrder() const;
};

} // namespace wl
