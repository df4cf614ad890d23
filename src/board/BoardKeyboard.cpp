#include "board/BoardKeyboard.hpp"

#include <algorithm>
#include <cctype>

#include "board/AlphabetObject.hpp"
#include "engine/Engine.hpp"

namespace wl {

BoardKeyboard::~BoardKeyboard() {
    if (!installed_) return;
    engine().onKeyChar = nullptr;
    engine().onKey = nullptr;
}

void BoardKeyboard::install() {
    installed_ = true;
    engine().onKeyChar = [this](char32_t c) { onKeyChar(c); };
    engine().onKey = [this](Engine::Key k) {
        if (k == Engine::Key::Enter) onEnterKey();
        else if (k == Engine::Key::Backspace) onBackspaceKey();
    };
}

void BoardKeyboard::tilePlaced(AlphabetObject* tile) {
    placedOrder_.erase(std::remove(placedOrder_.begin(), placedOrder_.end(), tile), placedOrder_.end());
    placedOrder_.push_back(tile);
}

void BoardKeyboard::onKeyChar(char32_t c) {
    if (c > 127 || !std::isalpha(int(c))) return;
    char lower = char(std::tolower(int(c)));
    for (AlphabetObject* a : tiles_) {
        if (!a || !a->isActive() || a->getIsMoved()) continue;
        const std::string& v = a->getCharValue();
        if (v.size() == 1 && std::tolower(static_cast<unsigned char>(v[0])) == lower) {
            engine().tapNode(a->node());
            return;
        }
    }
}

void BoardKeyboard::onBackspaceKey() {
    while (!placedOrder_.empty()) {
        AlphabetObject* a = placedOrder_.back();
        placedOrder_.pop_back();
        if (a && a->getIsMoved() && !a->isFixed() && a->isActive()) {
            engine().tapNode(a->node());
            return;
        }
    }
}

void BoardKeyboard::onEnterKey() {
    if (Node* b = engine().findButtonFor("QuestCompleteUI.claimButtonClicked")) engine().tapNode(b);
}

} // namespace wl
