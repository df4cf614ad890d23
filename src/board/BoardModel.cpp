#include "board/BoardModel.hpp"

#include <algorithm>
#include <cctype>

namespace wl {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Removes every `what` from `s` in one pass from the front, as a text replace does: what the
// removals bring together stays.
std::string removeAll(const std::string& s, const std::string& what) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = s.find(what, from)) != std::string::npos; from = at + what.size()) out.append(s, from, at - from);
    out.append(s, from, std::string::npos);
    return out;
}

} // namespace

// ---- level set-up

void BoardModel::splitWord(const std::string& word) {
    size_t dash = word.find('-');
    if (dash != std::string::npos && dash > 0) {
        firstWord_ = word.substr(0, dash);
        secondWord_ = word.substr(dash + 1);
    } else {
        firstWord_ = word;
        secondWord_.clear();
    }
}

void BoardModel::resetAllEmptyAlphaSpaces() {
    for (SlotState& s : slots_) s.isInUse = false;
    setAllEmptySpacesUnFilled();
}

void BoardModel::setAllEmptySpacesUnFilled() {
    for (SlotState& s : slots_) s.isFilled = false;
}

void BoardModel::resetAllAlphabets() {
    for (TileState& t : tiles_) {
        t.active = true;
        t.space = -1;
        t.isMoved = false;
        t.isFixed = false;
    }
}

RowPlacement BoardModel::setEmptySpaces(const std::string& word, float pitch, float oneRowDrop) {
    size_t dash = word.find('-');
    int L1 = int(dash == std::string::npos ? word.size() : dash);
    int L2 = dash == std::string::npos ? 0 : int(word.size()) - L1 - 1;
    float half = pitch * 0.5f;
    RowPlacement place;

    // Upper row: the first slot number and the container's offset, by the first part's length.
    int firstUp = 0;
    switch (L1) {
    case 1: firstUp = 4; break;
    case 2: firstUp = 5; place.upY = 0; break;
    case 3: firstUp = 4; place.upX = half; place.upY = 0; break;
    case 4: firstUp = 4; place.upY = 0; break;
    case 5: firstUp = 3; place.upX = half; place.upY = 0; break;
    case 6: firstUp = 3; place.upY = 0; break;
    case 7: firstUp = 2; place.upX = half; place.upY = 0; break;
    case 8: firstUp = 2; place.upY = 0; break;
    case 9: firstUp = 1; place.upX = half; place.upY = 0; break;
    case 10: firstUp = 1; place.upY = 0; break;
    default: break;
    }
    std::vector<int> taken;
    int a = 0;
    if (firstUp > 0)
        for (int i = 0; i < L1 && firstUp - 1 + i < kRowSlots; ++i) {
            int s = firstUp - 1 + i;
            slots_[size_t(s)].visiableIndex = a++;
            taken.push_back(s);
        }
    upperRowSlots_ = a;

    // Lower row.
    int firstLow = 0;
    switch (L2) {
    case 0: place.upY = oneRowDrop; break;
    case 1: firstLow = 15; break;
    case 2: firstLow = 15; break;
    case 3: firstLow = 13; place.bottomX = 1.5f * pitch + 6; break;
    case 4: firstLow = 14; break;
    case 5: firstLow = 12; place.bottomX = 1.5f * pitch + 6; break;
    case 6: firstLow = 13; break;
    case 7: firstLow = 12; place.bottomX = half; break;
    case 8: firstLow = 12; break;
    case 9: firstLow = 11; place.bottomX = 1.5f * pitch; break;
    case 10: firstLow = 11; break;
    default: break;
    }
    if (firstLow > 0)
        for (int i = 0; i < L2 && firstLow - 1 + i < kSlots; ++i) {
            int s = firstLow - 1 + i;
            slots_[size_t(s)].visiableIndex = a++;
            taken.push_back(s);
        }

    for (int s : taken) slots_[size_t(s)].isInUse = true;
    visiableAlphaSpaces_ = taken;
    currentAlphaSpaces_ = taken;
    return place;
}

bool BoardModel::setKeyPadNAnimate(const std::string& word, const std::vector<std::string>& cachedDecoys,
                                   const std::function<std::string()>& randomChar) {
    std::vector<std::string> letters;
    for (char c : word)
        if (c != ' ' && c != '-') letters.push_back(std::string(1, c));
    wordsArray_ = letters;
    randomLetterObjects_.clear();
    bool drew = false;
    if (!cachedDecoys.empty()) {
        for (const std::string& r : cachedDecoys) {
            randomLetterObjects_.push_back(r);
            letters.push_back(r);
        }
    } else {
        while (letters.size() < size_t(kTiles)) {
            std::string r = randomChar ? randomChar() : randomCharFor(0);
            letters.push_back(r);
            randomLetterObjects_.push_back(r);
        }
        drew = true;
    }
    // A tile whose entry lies beyond the letters keeps the letter it had.
    for (int i = 0; i < kTiles; ++i) {
        size_t index = size_t(kPadOrder[size_t(i)]);
        if (index < letters.size()) tiles_[size_t(i)].charValue = letters[index];
    }
    return drew;
}

std::string BoardModel::randomCharFor(int value) {
    int v = value % 26;
    if (v < 0) v += 26;
    return std::string(1, char('a' + v));
}

// ---- placement and the answer

int BoardModel::getEmptySpaceForAlphabet() {
    std::stable_sort(visiableAlphaSpaces_.begin(), visiableAlphaSpaces_.end(),
                     [this](int a, int b) { return slots_[size_t(a)].visiableIndex < slots_[size_t(b)].visiableIndex; });
    for (int s : visiableAlphaSpaces_)
        if (!slots_[size_t(s)].isOccupied()) return s;
    return -1;
}

int BoardModel::getEmptySpaceForIndex(int index) const {
    for (int s : visiableAlphaSpaces_)
        if (slots_[size_t(s)].visiableIndex == index) return s;
    return -1;
}

void BoardModel::addEmptySpaceToEmptySpaceArray(int slot) {
    if (slot >= 0 && slot < kSlots) visiableAlphaSpaces_.push_back(slot);
}

void BoardModel::removeEmptySpaceFromEmptySpaceArray(int slot) {
    auto it = std::find(visiableAlphaSpaces_.begin(), visiableAlphaSpaces_.end(), slot);
    if (it != visiableAlphaSpaces_.end()) visiableAlphaSpaces_.erase(it);
}

int BoardModel::findAlphabetObject(const std::string& pChar) const {
    for (int i = 0; i < kTiles; ++i) {
        const TileState& t = tiles_[size_t(i)];
        if (t.active && !t.isMoved && t.charValue == pChar) return i;
    }
    return -1;
}

void BoardModel::fill(int tile, int slot) {
    TileState& t = tiles_[size_t(tile)];
    SlotState& s = slots_[size_t(slot)];
    t.space = slot;
    t.isMoved = true;
    s.isFilled = true;
    s.occupiedChar = t.charValue;
}

bool BoardModel::animateAlphaToEmptySpace(int tile, int slot) {
    if (tile < 0 || tile >= kTiles || slot < 0 || slot >= kSlots || tiles_[size_t(tile)].isMoved) return false;
    fill(tile, slot);
    return true;
}

BoardModel::TapResult BoardModel::tap(int tile) {
    TileState& t = tiles_[size_t(tile)];
    if (t.isMoved) {
        if (t.isFixed) return {Tap::Fixed, t.space};
        int slot = t.space;
        if (slot >= 0) {
            slots_[size_t(slot)].isFilled = false;
            slots_[size_t(slot)].occupiedChar = "";
        }
        t.isMoved = false;
        addEmptySpaceToEmptySpaceArray(slot);
        t.space = -1;
        return {Tap::Returned, slot};
    }
    int slot = getEmptySpaceForAlphabet();
    t.space = slot;
    if (slot < 0) return {Tap::NoRoom, -1};
    fill(tile, slot);
    removeEmptySpaceFromEmptySpaceArray(slot);
    return {Tap::Placed, slot};
}

int BoardModel::autoAnimateCharaterToEmptySpace(int tile) {
    TileState& t = tiles_[size_t(tile)];
    if (t.isMoved) return -1;
    int slot = getEmptySpaceForAlphabet();
    t.space = slot;
    if (slot < 0) return -1;
    t.isFixed = false;
    fill(tile, slot);
    return slot;
}

std::string BoardModel::typedAnswer() const {
    std::string typed;
    for (int s : currentAlphaSpaces_)
        if (slots_[size_t(s)].isFilled) typed += slots_[size_t(s)].occupiedChar;
    return typed;
}

bool BoardModel::isAllEmptySpacesFilled() const {
    for (int s : currentAlphaSpaces_)
        if (!slots_[size_t(s)].isOccupied()) return false;
    return true;
}

BoardModel::Answer BoardModel::checkQuestCompletion() const {
    if (lower(answer()) == lower(typedAnswer())) return Answer::Right;
    return isAllEmptySpacesFilled() ? Answer::Wrong : Answer::Open;
}

// ---- hints

BoardModel::ExposeChoice BoardModel::chooseExposeSlot(const std::function<int()>& random1) const {
    if (visiableAlphaSpaces_.empty()) return {ExposeChoice::NothingFree};
    // A slot whose letter has no free tile left (every such tile sits in another slot) cannot be
    // filled by this hint, so it is never chosen and never paid for.
    std::vector<int> candidates;
    for (int s : visiableAlphaSpaces_) {
        const SlotState& slot = slots_[size_t(s)];
        if (slot.isOccupied()) continue;
        int idx = slot.visiableIndex;
        if (idx >= 0 && size_t(idx) < wordsArray_.size() && findAlphabetObject(wordsArray_[size_t(idx)]) >= 0)
            candidates.push_back(s);
    }
    if (candidates.empty()) return {ExposeChoice::NoLetterLeft};
    if (candidates.size() == 1) return {ExposeChoice::Chosen, candidates[0]};
    int r = random1 ? random1() : 1;
    int k = r % int(candidates.size() - 1);
    if (k < 0) k += int(candidates.size() - 1);
    return {ExposeChoice::Chosen, candidates[size_t(k)]};
}

int BoardModel::exposeLetter(int slot) {
    removeEmptySpaceFromEmptySpaceArray(slot);
    int index = slots_[size_t(slot)].visiableIndex;
    if (index < 0 || size_t(index) >= wordsArray_.size()) return -1;
    int tile = findAlphabetObject(wordsArray_[size_t(index)]);
    if (tile < 0) return -1;
    tiles_[size_t(tile)].isFixed = true;
    fill(tile, slot);
    return tile;
}

std::vector<int> BoardModel::removeDecoys() {
    std::vector<int> hidden;
    for (const std::string& letter : randomLetterObjects_) {
        int tile = findAlphabetObject(letter);
        if (tile < 0) continue;
        tiles_[size_t(tile)].active = false;
        hidden.push_back(tile);
    }
    return hidden;
}

std::vector<int> BoardModel::sendPlacedTilesHome() {
    std::vector<int> went;
    for (int i = 0; i < kTiles; ++i) {
        TileState& t = tiles_[size_t(i)];
        if (!t.isMoved || t.isFixed) continue;
        if (t.space >= 0) {
            slots_[size_t(t.space)].isFilled = false;
            slots_[size_t(t.space)].occupiedChar = "";
            addEmptySpaceToEmptySpaceArray(t.space);
        }
        t.space = -1;
        t.isMoved = false;
        went.push_back(i);
    }
    return went;
}

void BoardModel::autoAnimateCharactersToCompleteQuest(const std::string& pWord, int firstIndex,
                                                      const std::function<void(int tile)>& place) {
    for (size_t i = 0; i < pWord.size(); ++i) {
        int own = -1;
        for (int s : currentAlphaSpaces_)
            if (slots_[size_t(s)].visiableIndex == firstIndex + int(i)) own = s;
        if (own >= 0 && slots_[size_t(own)].isFilled) continue;
        int tile = findAlphabetObject(std::string(1, pWord[i]));
        if (tile < 0) continue;
        tiles_[size_t(tile)].isFixed = false;
        if (place) place(tile);
        else autoAnimateCharaterToEmptySpace(tile);
    }
}

std::optional<std::pair<int, int>> BoardModel::updateAlphaPositions(const std::string& letter, int index, bool isFixed) {
    // A letter fixed in place is one the expose hint gave, so it is always the answer's own
    // letter there. One that is not (a saved attempt at a level whose answer has since changed)
    // would lock a wrong letter into the slot for good: it is left on the pad instead.
    if (isFixed && (index < 0 || size_t(index) >= wordsArray_.size() || lower(wordsArray_[size_t(index)]) != lower(letter)))
        return std::nullopt;
    int tile = findAlphabetObject(letter);
    int slot = getEmptySpaceForIndex(index);
    if (tile < 0 || slot < 0) return std::nullopt;
    tiles_[size_t(tile)].isFixed = isFixed;
    fill(tile, slot);
    removeEmptySpaceFromEmptySpaceArray(slot);
    return std::make_pair(tile, slot);
}

// ---- pictures

float BoardModel::pictureScale(size_t pictures, float onePictureBoost) {
    float scale = pictures == 2 ? 2.5f : 2.0f;
    if (pictures == 1) scale *= std::max(1.0f, onePictureBoost);
    return scale;
}

std::string BoardModel::pictureFile(const std::string& name) { return removeAll(removeAll(name, ".jpg"), ".png"); }

} // namespace wl
