#pragma once
// The desktop keyboard on the board: a letter taps the first free pad tile that carries it,
// Backspace takes back the last letter placed (tapped or restored, never one a hint fixed), Enter
// continues from the level-complete panel. Each key acts as the tap a player could make.
#include <vector>

namespace wl {

class AlphabetObject;

class BoardKeyboard {
public:
    explicit BoardKeyboard(const std::vector<AlphabetObject*>& tiles) : tiles_(tiles) {}
    ~BoardKeyboard();
    BoardKeyboard(const BoardKeyboard&) = delete;
    BoardKeyboard& operator=(const BoardKeyboard&) = delete;

    // Takes the engine's letter and key input; given back when the keyboard goes away.
    void install();
    // A tile has gone into a slot as a player's letter.
    void tilePlaced(AlphabetObject* tile);
    // A new level: nothing placed yet.
    void clear() { placedOrder_.clear(); }

    void onKeyChar(char32_t c);
    void onEnterKey();
    void onBackspaceKey();

private:
    const std::vector<AlphabetObject*>& tiles_;
    std::vector<AlphabetObject*> placedOrder_;
    bool installed_ = false;
};

} // namespace wl
