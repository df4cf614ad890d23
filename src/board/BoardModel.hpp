#pragma once
// The rules of the board with no screen behind them: how a level word splits into the two answer
// rows, which slots an answer takes, which letter each pad tile carries, where a tapped tile goes,
// whether the answer is right, and what the hints choose. The game screen owns one model and
// shows what it holds; the tiles and slots read their state from it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wl {

// One answer slot (alphaSpace1 .. alphaSpace20).
struct SlotState {
    std::string occupiedChar = "a";
    bool isFilled = false;
    bool isInUse = false;        // belongs to the current answer
    int32_t visiableIndex = 0;   // position of its letter in the answer, upper row first
    // Not available for a tile: out of the answer, or already filled.
    bool isOccupied() const { return !isInUse || isFilled; }
};

// One pad tile (alpha1 .. alpha20).
struct TileState {
    std::string charValue = "a";
    bool active = true;          // hidden tiles are the decoys a hint removed
    bool isMoved = false;        // sits in a slot
    bool isFixed = false;        // put in place by the expose hint; taps leave it there
    int space = -1;              // the slot it sits in (0 .. 19), or -1
};

// Where the two row containers go for an answer, as offsets from their laid-out places in the
// containers' own units; an empty member leaves that coordinate as it is.
struct RowPlacement {
    std::optional<float> upX, upY, bottomX;
};

class BoardModel {
public:
    static constexpr int kTiles = 20;
    static constexpr int kSlots = 20;
    static constexpr int kRowSlots = 10;
    // Which entry of the pad's letters each tile takes: the answer's letters first, then the decoys.
    static constexpr std::array<int, kTiles> kPadOrder{3, 11, 1, 10, 18, 2, 12, 15, 7, 13,
                                                       17, 14, 0, 5, 16, 9, 19, 4, 8, 6};

    // ---- level set-up
    // The word's parts: up to the first "-" and after it; a word with no "-" (or one that starts
    // with it) is all first part.
    void splitWord(const std::string& word);
    // Every slot leaves the answer and is emptied.
    void resetAllEmptyAlphaSpaces();
    void setAllEmptySpacesUnFilled();
    // Every tile shows again, sits on the pad and is no longer fixed.
    void resetAllAlphabets();
    // Chooses the answer's slots for `word` and numbers them; answers where the row containers
    // go. `pitch` is the distance of two slots, `oneRowDrop` how far a one-row answer sits lower.
    RowPlacement setEmptySpaces(const std::string& word, float pitch, float oneRowDrop);
    // Fills the pad: the word's letters (no blanks, no "-") and then the decoys, either the cached
    // ones or, when there are none, letters drawn until the pad is full. Answers true when it drew.
    bool setKeyPadNAnimate(const std::string& word, const std::vector<std::string>& cachedDecoys,
                           const std::function<std::string()>& randomChar);
    // The letter for a random number from [0, 2147483647).
    static std::string randomCharFor(int value);

    // ---- placement and the answer
    // The free slot with the lowest visible index (the free list is sorted and stays sorted), or -1.
    int getEmptySpaceForAlphabet();
    // The first slot of the free list with that visible index, or -1.
    int getEmptySpaceForIndex(int index) const;
    void addEmptySpaceToEmptySpaceArray(int slot);
    void removeEmptySpaceFromEmptySpaceArray(int slot);
    // The first visible pad tile (alpha1 first) that sits in no slot and carries exactly `pChar`.
    int findAlphabetObject(const std::string& pChar) const;
    // Puts a tile that sits on the pad into a slot; no change of the free list. False when it cannot.
    bool animateAlphaToEmptySpace(int tile, int slot);

    // What a tap on a tile did.
    enum class Tap { Fixed, Returned, Placed, NoRoom };
    struct TapResult {
        Tap what;
        int slot = -1;   // the slot the tile left or went into
    };
    // A tap on a tile: a placed tile goes home (its slot joins the end of the free list), a pad
    // tile goes into the lowest free slot; a fixed tile stays.
    TapResult tap(int tile);
    // Puts a pad tile into the lowest free slot without a tap; the slot stays in the free list.
    int autoAnimateCharaterToEmptySpace(int tile);

    std::string typedAnswer() const;
    bool isAllEmptySpacesFilled() const;
    enum class Answer { Open, Wrong, Right };
    Answer checkQuestCompletion() const;
    std::string answer() const { return firstWord_ + secondWord_; }

    // ---- hints
    struct ExposeChoice {
        enum What { NothingFree, NoLetterLeft, Chosen } what;
        int slot = -1;
    };
    // Which free slot the expose hint fills: one whose letter still has a free tile. With several,
    // `random1` (a number from [1, 2147483647)) picks by the free list's order, never its last.
    ExposeChoice chooseExposeSlot(const std::function<int()>& random1) const;
    // Fills the chosen slot with its letter and fixes the tile; the slot leaves the free list.
    // Answers the tile, or -1 when no free tile carries the letter.
    int exposeLetter(int slot);
    // Hides one free tile for each decoy; answers the tiles hidden, in order.
    std::vector<int> removeDecoys();
    // Sends every placed tile that is not fixed home; answers the tiles that went.
    std::vector<int> sendPlacedTilesHome();
    // Places the letters of one part of the answer, whose first letter has visible index
    // `firstIndex`, in order: each letter's first free tile goes into the lowest free slot
    // (through `place`, the tile's own placing; the model's when none is given). A letter whose
    // slot the expose hint already filled is right and is skipped.
    void autoAnimateCharactersToCompleteQuest(const std::string& pWord, int firstIndex,
                                              const std::function<void(int tile)>& place = nullptr);
    // Puts one cached letter back into the free slot of that visible index. Answers the tile and
    // the slot, or nothing when either is missing.
    std::optional<std::pair<int, int>> updateAlphaPositions(const std::string& letter, int index, bool isFixed);

    // ---- pictures
    // The resting scale of a level's pictures: 2.5 for two, 2.0 otherwise; a picture on its own
    // may grow by `onePictureBoost` (never shrinks).
    static float pictureScale(size_t pictures, float onePictureBoost);
    // The picture resource of a catalogue picture name: every ".jpg", then every ".png" removed.
    static std::string pictureFile(const std::string& name);

    // ---- what the board holds
    SlotState& slot(int i) { return slots_[size_t(i)]; }
    const SlotState& slot(int i) const { return slots_[size_t(i)]; }
    TileState& tile(int i) { return tiles_[size_t(i)]; }
    const TileState& tile(int i) const { return tiles_[size_t(i)]; }
    const std::string& firstWord() const { return firstWord_; }
    const std::string& secondWord() const { return secondWord_; }
    const std::vector<std::string>& wordsArray() const { return wordsArray_; }
    const std::vector<std::string>& randomLetterObjects() const { return randomLetterObjects_; }
    const std::vector<int>& currentAlphaSpaces() const { return currentAlphaSpaces_; }
    const std::vector<int>& visiableAlphaSpaces() const { return visiableAlphaSpaces_; }
    // How many slots of the upper row the answer takes.
    int upperRowSlots() const { return upperRowSlots_; }

private:
    void fill(int tile, int slot);

    std::array<SlotState, kSlots> slots_{};
    std::array<TileState, kTiles> tiles_{};
    std::string firstWord_, secondWord_;
    std::vector<std::string> wordsArray_, randomLetterObjects_;
    std::vector<int> currentAlphaSpaces_;   // the answer's slots, upper row first
    std::vector<int> visiableAlphaSpaces_;  // its free slots
    int upperRowSlots_ = 0;
};

} // namespace wl
