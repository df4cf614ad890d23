#pragma once
// What the player has done on the unfinished level of one category: the filler letters of the pad,
// the letters placed in the answer slots, the letters revealed by hints and the hints already paid
// for. Every change is written at once, under keys that end with the category id.
#include <cstdint>
#include <string>
#include <vector>

namespace wl {

class GameCache {
public:
    // ---- key prefixes (the category id is appended)
    static inline const std::string hintFPic = "hfpiccc";
    static inline const std::string hintSPic = "hspiccc";
    static inline const std::string hintExpose = "hexpoo";
    static inline const std::string hintRemove = "hremvoo";
    static inline const std::string hintSolve = "hsolvee";
    static inline const std::string exposeLetrs = "ellisttt";
    static inline const std::string otherLetrs = "othrlisttt";
    static inline const std::string randomLetrs = "rndllisttt";
    static inline const std::string wordKey = "rndwordttt";

    // Tiles on the pad: the answer's letters and then the decoys fill them.
    static constexpr size_t kPadTiles = 20;

    explicit GameCache(int32_t catId = 0) : categoryId_(catId) {}
    static GameCache loadCategoryData(int32_t catId);

    void updateWord(const std::string& pWord);
    void firstPicHintUsed();
    void secondPicHintUsed();
    void exposeLtrUsed();
    void removeLtrUsed();
    void solveLtrUsed();
    // Placement entries are the letter followed by the decimal slot index ("A12").
    void letterTapped(const std::string& letr, int index);
    void letterRemoved(const std::string& letr, int index);
    void letterExposed(const std::string& letr, int index);
    void addRandomLetters(const std::vector<std::string>& letters);
    void resetData();

    // Makes this the cache of the level about to be set up, whose answer is `answer` (the level's
    // word without its "-"), before anything of the level is shown or saved. An attempt saved for
    // that answer stays as it is. Answers are checked without regard to case, so one saved while
    // the answer was spelled in other capitals stays too, and a placed letter that the pad now
    // carries only in the other case takes that case. An attempt saved for another word (another
    // day's daily puzzle, a level whose answer has been mended since), one whose decoys do not
    // fill this answer's pad, or one that cannot be read is dropped, logged and saved cleared, so
    // the level starts as a new one would. Answers true when it dropped one.
    bool fitToLevel(const std::string& answer);

    // The level being played has more than one picture and both were revealed.
    bool isSolvedFree() const;

    bool hintFPicUsed() const { return hintFPicUsed_; }
    bool hintSPicUsed() const { return hintSPicUsed_; }
    bool hintExposeUsed() const { return hintExposeUsed_; }
    bool hintRemoveUsed() const { return hintRemoveUsed_; }
    bool hintSolveUsed() const { return hintSolveUsed_; }
    int32_t categoryId() const { return categoryId_; }
    const std::vector<std::string>& exposeLetters() const { return exposeLetters_; }
    const std::vector<std::string>& randomLetters() const { return randomCharacter_; }
    const std::vector<std::string>& otherLetters() const { return otherLetters_; }
    const std::string& word() const { return word_; }

    // Reads a placement entry: its letter and slot index; false when it has no such form.
    static bool parseEntry(const std::string& entry, std::string& letter, int& index);

private:
    std::string key(const std::string& prefix) const { return prefix + std::to_string(categoryId_); }
    void saveFlag(const std::string& prefix, bool v) const;
    // Nothing saved at all: the state of a level never played, and of one just advanced to.
    bool isEmpty() const;
    // Every stored value decoded, every placement entry has its form, every decoy is one letter.
    bool isReadable() const;

    bool hintFPicUsed_ = false;
    bool hintSPicUsed_ = false;
    bool hintExposeUsed_ = false;
    bool hintRemoveUsed_ = false;
    bool hintSolveUsed_ = false;
    std::vector<std::string> exposeLetters_;
    std::vector<std::string> randomCharacter_;
    std::vector<std::string> otherLetters_;
    int32_t categoryId_ = 0;
    std::string word_;
    bool undecodable_ = false;   // a stored value of this cache was not in its encoding
};

} // namespace wl
