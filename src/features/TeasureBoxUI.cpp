/*
 * Shows how full the coin wallet is and pays it out once it is full. Opening derives the title,
 * button text and icon from a single reading of freeAdCount(); buttonClicked() reads the count
 * again instead of relying on what was displayed, and closes the box whether or not it paid.
 */
#include "features/TeasureBoxUI.hpp"

#include "core/AppMacros.hpp"
#include "core/BoardLink.hpp"
#include "core/Directory.hpp"
#include "core/GameEvents.hpp"
#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"

namespace wl {

TeasureBoxUI::TeasureBoxUI() {
    for (const char* field : {"btnText", "titleLabel", "icon"}) declareParam(field, ParamKind::NodeName, false);
    defineOperation("showWithAni", [this] { showWithAni(); });
    defineOperation("buttonClicked", [this] { buttonClicked(); });
}

BoardLink* TeasureBoxUI::board() const { return gameScene ? gameScene : directory().board(); }

void TeasureBoxUI::takeReferences() {
    btnText = ref("btnText");
    titleLabel = ref("titleLabel");
    icon = ref("icon");
}

void TeasureBoxUI::start() { resolveReferences(); }

void TeasureBoxUI::showWithAni() {
    resolveReferences();
    int32_t count = GameStateManager::Instance().freeAdCount();
    if (Node* t = titleLabel.get()) t->setText(std::to_string(count) + "/" + std::to_string(maxAd) + " Coins");
    // Anything at or above maxAd counts as full: with a limit of 10, a wallet of 12 shows "12/10
    // Coins" and offers "Claim".
    bool full = count >= maxAd;
    if (Node* b = btnText.get()) b->setText(full ? "Claim" : "Back");
    if (Node* i = icon.get()) i->setSprite(full ? "treasure--box-open" : "treasure--box-close");
    openPanel();
    gameEvents().send(ScreenShown{AppMacros::ZOQ_SCREEN_TEASURE});
}

void TeasureBoxUI::buttonClicked() {
    // One tap claims; a second while the box closes does nothing.
    if (!isShowing) return;
    GameStateManager& gsm = GameStateManager::Instance();
    int32_t count = gsm.freeAdCount();
    if (count >= maxAd) {
        {
            // The wallet empties into the coins in one save: a crash leaves both or neither.
            PlayerAction action;
            // The whole content is paid, not just maxAd: a wallet of 12 drops to 0 and the player
            // gains 12 coins.
            int32_t n = count;
            gsm.setFreeAdCount(count - n);
            gsm.addCoins(n);
        }
        // Runs after the PlayerAction block has ended, once the new total is in place.
        if (BoardLink* b = board()) b->upDateCoinsOnScreen();
        gameEvents().send(CoinWalletClaimed{});
    }
    closeWithAni();
}

void TeasureBoxUI::closeByBackKey() {
    if (isShowing) closeWithAni();
}

} // namespace wl
