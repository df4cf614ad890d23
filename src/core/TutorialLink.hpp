#pragma once
// What the tutorial asks of the board (the game screen implements it) and of a letter tile.
#include <string>

#include "engine/Geometry.hpp"

namespace wl {

class Node;

class LetterTile {
public:
    virtual ~LetterTile() = default;
    virtual void buttonClick() = 0;           // exactly what a player's tap does
    virtual Vec2 intiailPos() const = 0;      // its home on the pad, on the screen
    virtual Vec2 newLocation() const = 0;     // where it moved to (its slot, or home)
    virtual Node* tileNode() const = 0;
};

class TutorialBoard {
public:
    virtual ~TutorialBoard() = default;
    virtual const std::string& firstWord() const = 0;
    virtual const std::string& secondWord() const = 0;
    // A tile on the pad showing that letter, or nullptr.
    virtual LetterTile* findAlphabetObject(const std::string& pChar) = 0;
    virtual std::string getRandomChar() = 0;
};

} // namespace wl
