#include "core/Directory.hpp"

#include "engine/Engine.hpp"

namespace wl {

namespace {

template <class T> T* onOpenScreen() {
    Node* root = engine().screenRoot();
    return root ? root->findBehaviour<T>() : nullptr;
}

std::vector<std::string>& notBuilt() {
    static std::vector<std::string> calls;
    return calls;
}

} // namespace

BoardLink* Directory::board() const { return onOpenScreen<BoardLink>(); }
HintPanel* Directory::hintMenu() const { return onOpenScreen<HintPanel>(); }
LevelCompletePanel* Directory::levelComplete() const { return onOpenScreen<LevelCompletePanel>(); }
MenuPanel* Directory::menu() const { return onOpenScreen<MenuPanel>(); }
ScreenTheme* Directory::theme() const { return onOpenScreen<ScreenTheme>(); }
GameScreenController* Directory::gameController() const { return onOpenScreen<GameScreenController>(); }
SettingsPanel* Directory::settings() const { return onOpenScreen<SettingsPanel>(); }
LevelUpPanel* Directory::levelUp() const { return onOpenScreen<LevelUpPanel>(); }
TreasureBoxPanel* Directory::treasureBox() const { return onOpenScreen<TreasureBoxPanel>(); }
ScreenEffects* Directory::effects() const { return onOpenScreen<ScreenEffects>(); }
DailyPuzzlePanel* Directory::dailyPuzzle() const { return onOpenScreen<DailyPuzzlePanel>(); }
DailyRewardPanel* Directory::dailyRewards() const { return onOpenScreen<DailyRewardPanel>(); }

namespace {

void collectOpen(Node* n, std::vector<ServicePanel*>& out) {
    if (!n || !n->activeInHierarchy()) return;
    // Later siblings are drawn over earlier ones: they come first.
    const auto& kids = n->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectOpen(it->get(), out);
    for (auto& b : n->behaviours())
        if (auto* p = dynamic_cast<ServicePanel*>(b.get()); p && p->isOpen()) out.push_back(p);
}

} // namespace

std::vector<ServicePanel*> Directory::openServicePanels() const {
    std::vector<ServicePanel*> open;
    collectOpen(engine().screenRoot(), open);
    return open;
}

CoinsPanel* Directory::inAppMenu() const { return onOpenScreen<CoinsPanel>(); }
TutorialGuide* Directory::tutorial() const { return onOpenScreen<TutorialGuide>(); }

Directory& directory() {
    static Directory d;
    return d;
}

void notBuiltYet(const std::string& command) {
    auto& calls = notBuilt();
    if (calls.size() >= 1000) calls.erase(calls.begin());
    calls.push_back(command);
}

const std::vector<std::string>& notBuiltYetCalls() { return notBuilt(); }

void clearNotBuiltYet() { notBuilt().clear(); }

} // namespace wl
