#include "core/GameCache.hpp"

#include <charconv>

#include "core/GameStateManager.hpp"
#include "core/PlayerAction.hpp"
#include "core/ZOQUtill.hpp"

namespace wl {

GameCache GameCache::loadCategoryData(int32_t catId) {
    GameCache c(catId);
    auto flag = [&](const std::string& prefix, bool& out) {
        std::string v = ZOQUtill::getEncryptedValue(c.key(prefix));
        if (!v.empty()) out = v == "1";
    };
    flag(hintFPic, c.hintFPicUsed_);
    flag(hintSPic, c.hintSPicUsed_);
    flag(hintExpose, c.hintExposeUsed_);
    flag(hintRemove, c.hintRemoveUsed_);
    flag(hintSolve, c.hintSolveUsed_);
    c.word_ = ZOQUtill::getEncryptedValue(c.key(wordKey));
    auto list = [&](const std::string& prefix, std::vector<std::string>& out) {
        auto l = ZOQUtill::getEncryptedList(c.key(prefix));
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

bool GameCache::isSolvedFree() const {
    return GameStateManager::Instance().getCurrentLevelImages().size() > 1 && hintFPicUsed_ && hintSPicUsed_;
}

} // namespace wl
