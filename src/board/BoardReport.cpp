#include "board/BoardReport.hpp"

#include "board/AlphabetObject.hpp"
#include "board/EmptyAlphaSpace.hpp"
#include "board/GameScene.hpp"

namespace wl {

nlohmann::json boardReport() {
    GameScene* board = GameScene::instance;
    if (!board) return nullptr;
    nlohmann::json slots = nlohmann::json::array();
    for (EmptyAlphaSpace* s : board->currentAlphaSpaces())
        slots.push_back({{"name", s->node()->name()},
                         {"index", s->visiableIndex()},
                         {"filled", s->isFilled()},
                         {"letter", s->isFilled() ? s->occupiedChar() : std::string()}});
    nlohmann::json pad = nlohmann::json::array();
    for (AlphabetObject* a : board->alphabets()) {
        if (!a) continue;
        pad.push_back({{"name", a->node()->name()},
                       {"letter", a->getCharValue()},
                       {"visible", a->isActive()},
                       {"inSlot", a->getIsMoved()},
                       {"fixed", a->isFixed()}});
    }
    return {{"slots", slots}, {"pad", pad}};
}

} // namespace wl
