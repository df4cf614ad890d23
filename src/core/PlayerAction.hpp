#pragma once
// One thing the player does (a solved level, a hint bought and used, a finished category handing
// over, a payout) is saved as one unit: every value it writes reaches the disk in the one commit
// made when the outermost action ends, so a kill at any moment leaves all of it or none of it.
// Actions nest; an inner one adds its writes to the outer one's commit.
//
//     void TeasureBoxUI::claim() {
//         PlayerAction action;
//         GameStateManager::Instance().addCoins(coins);
//         GameStateManager::Instance().setFreeAdCount(0);
//     }   // both values are on the disk here, or neither is
#include "platform/PreferenceStore.hpp"
#include "platform/Services.hpp"

namespace wl {

class PlayerAction {
public:
    PlayerAction() : transaction_(services().prefs) {}

private:
    PreferenceStore::Transaction transaction_;
};

} // namespace wl
