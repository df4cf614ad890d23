#include "core/GameCache.hpp"

#include <cctype>
#include <charconv>

#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {

char otherCase(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return char(std::isupper(u) ? std::tolower(u) : std::toupper(u));
}

// The answer check compares the typed letters and the answer without regard to case.
bool sameAnswer(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

GameCache GameCache::loadCategoryData(int32_t catId) {
    GameCache c(catId);
    PreferenceStore* prefs = services().prefs;
    // A stored text that is not in its encoding reads as empty; the cache remembers that it
    // could not be read.
    auto read = [&](const std::string& prefix) {
        std::string v = ZOQUtill::getEncryptedValue(c.key(prefix));
        if (v.empty() && prefs && !prefs->getText(c.key(prefix)).empty()) c.undecodable_ = true;
        return v;
    };
    auto flag = [&](const std::string& prefix, bool& out) {
        std::string v = read(prefix);
        if (!v.empty()) out = v == "1";
    };
    flag(hintFPic, c.hintFPicUsed_);
    flag(hintSPic, c.hintSPicUsed_);
    flag(hintExpose, c.hintExposeUsed_);
    flag(hintRemove, c.hintRemoveUsed_);
    flag(hintSolve, c.hintSolveUsed_);
    c.word_ = read(wordKey);
    auto list = [&](const std::string& prefix, std::vector<std::string>& out) {
        auto l = ZOQUtill::splitList(read(prefix));
        if (!l.empty()) out = std::move(l);
    };
    list(exposeLetrs, c.exposeLetters_);
    list(otherLetrs, c.otherLetters_);
    list(randomLetrs, c.randomCharacter_);
    return c;
}

void GameCache::saveFlag(const std::string& prefix, bool v) const { ZOQUtill::saveEncryptedValue(key(prefix), v ? "1" : "0"); }

void GameCache::updateWord(const std::string& pWord) {
    word_ = pWord;
    ZOQUtill::saveEncryptedValue(key(wordKey), word_);
}

void GameCache::firstPicHintUsed() { hintFPicUsed_ = true; saveFlag(hintFPic, true); }
void GameCache::secondPicHintUsed() { hintSPicUsed_ = true; saveFlag(hintSPic, true); }
void GameCache::exposeLtrUsed() { hintExposeUsed_ = true; saveFlag(hintExpose, true); }
void GameCache::removeLtrUsed() { hintRemoveUsed_ = true; saveFlag(hintRemove, true); }
void GameCache::solveLtrUsed() { hintSolveUsed_ = true; saveFlag(hintSolve, true); }

void GameCache::letterTapped(const std::string& letr, int index) {
    otherLetters_.push_back(letr + std::to_string(index));
    ZOQUtill::saveEncryptedList(key(otherLetrs), otherLetters_);
}

bool GameCache::parseEntry(const std::string& entry, std::string& letter, int& index) {
    if (entry.size() < 2) return false;
    const char* b = entry.data() + 1;
    const char* e = entry.data() + entry.size();
    for (const char* p = b; p != e; ++p)
        if (*p < '0' || *p > '9') return false;
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) return false;
    letter = entry.substr(0, 1);
    index = v;
    return true;
}

void GameCache::letterRemoved(const std::string& letr, int index) {
    if (letr.empty()) return;
    for (auto it = otherLetters_.begin(); it != otherLetters_.end(); ++it) {
        std::string l;
        int i;
        if (parseEntry(*it, l, i) && l[0] == letr[0] && i == index) {
            otherLetters_.erase(it);
            ZOQUtill::saveEncryptedList(key(otherLetrs), otherLetters_);
            return;
        }
    }
}

void GameCache::letterExposed(const std::string& letr, int index) {
    exposeLetters_.push_back(letr + std::to_string(index));
    ZOQUtill::saveEncryptedList(key(exposeLetrs), exposeLetters_);
}

void GameCache::addRandomLetters(const std::vector<std::string>& letters) {
    randomCharacter_ = letters;
    ZOQUtill::saveEncryptedList(key(randomLetrs), randomCharacter_);
}

void GameCache::resetData() {
    PlayerAction action;
    hintFPicUsed_ = hintSPicUsed_ = hintExposeUsed_ = hintRemoveUsed_ = hintSolveUsed_ = false;
    undecodable_ = false;   // every key is written again below
    exposeLetters_.clear();
    randomCharacter_.clear();
    otherLetters_.clear();
    word_.clear();
    ZOQUtill::saveEncryptedValue(key(wordKey), word_);
    ZOQUtill::saveEncryptedList(key(otherLetrs), otherLetters_);
    ZOQUtill::saveEncryptedList(key(exposeLetrs), exposeLetters_);
    saveFlag(hintSolve, false);
    saveFlag(hintRemove, false);
    saveFlag(hintExpose, false);
    saveFlag(hintSPic, false);
    saveFlag(hintFPic, false);
    ZOQUtill::saveEncryptedList(key(randomLetrs), randomCharacter_);
}

bool GameCache::isEmpty() const {
    return word_.empty() && !hintFPicUsed_ && !hintSPicUsed_ && !hintExposeUsed_ && !hintRemoveUsed_ && !hintSolveUsed_ &&
           exposeLetters_.empty() && randomCharacter_.empty() && otherLetters_.empty();
}

bool GameCache::isReadable() const {
    if (undecodable_) return false;
    std::string letter;
    int index = 0;
    for (const auto* list : {&exposeLetters_, &otherLetters_})
        for (const std::string& e : *list)
            if (!parseEntry(e, letter, index)) return false;
    for (const std::string& r : randomCharacter_)
        if (r.size() != 1) return false;
    return true;
}

bool GameCache::fitToLevel(const std::string& answer) {
    if (isEmpty() && !undecodable_) return false;
    // The pad carries the answer's letters as they are spelled now, and the saved decoys: as
    // many as leave no tile empty, since that is how many set-up draws for this answer.
    std::string pad;
    for (char c : answer)
        if (c != ' ' && c != '-') pad += c;
    size_t room = pad.size() < kPadTiles ? kPadTiles - pad.size() : 0;
    std::string why;
    if (!isReadable()) why = "cannot be read";
    else if (word_.empty()) why = "names no word";
    else if (!sameAnswer(word_, answer)) why = "was for \"" + clipForLog(word_, 40) + "\"";
    else if (!randomCharacter_.empty() && randomCharacter_.size() != room)
        why = "has " + std::to_string(randomCharacter_.size()) + " decoys for a pad with room for " + std::to_string(room);
    if (!why.empty()) {
        logInfo("level cache " + std::to_string(categoryId_) + ": the saved attempt " + why + "; the level \"" + answer +
                "\" starts afresh");
        resetData();   // one unit
        return true;
    }
    for (const std::string& r : randomCharacter_) pad += r;
    auto followPad = [&](std::vector<std::string>& entries) {
        bool changed = false;
        for (std::string& e : entries) {
            char other = otherCase(e[0]);
            if (pad.find(e[0]) == std::string::npos && other != e[0] && pad.find(other) != std::string::npos) {
                e[0] = other;
                changed = true;
            }
        }
        return changed;
    };
    bool exposed = followPad(exposeLetters_);
    bool placed = followPad(otherLetters_);
    if (!exposed && !placed) return false;   // left exactly as it is stored
    PlayerAction action;
    if (exposed) ZOQUtill::saveEncryptedList(key(exposeLetrs), exposeLetters_);
    if (placed) ZOQUtill::saveEncryptedList(key(otherLetrs), otherLetters_);
    logInfo("level cache " + std::to_string(categoryId_) + ": the saved letters take the case of \"" + answer + "\"");
    return false;
}

bool GameCache::isSolvedFree() const {
    return GameStateManager::Instance().getCurrentLevelImages().size() > 1 && hintFPicUsed_ && hintSPicUsed_;
}

} // namespace wl
