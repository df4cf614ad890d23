#pragma once
// The level catalogue: the level texts carried inside the game, parsed once into one map per
// category, answering lookups by level id for the category being played.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wl {

// The texts of the catalogue and of the quest list, as the build carries them.
class storeData {
public:
    static std::string_view json();          // general, main levels 1 to 31
    static std::string_view level31to40();   // general, main levels 31 to 40
    static std::string_view kidsData();
    static std::string_view logoData();
    static std::string_view dailyPuzzle();
    static std::string_view questData();

    // Lets a test (or a tool) stand other texts in for the built-in ones; none restores them.
    struct Texts {
        std::string json, level31to40, kidsData, logoData, dailyPuzzle, questData;
    };
    static void replaceTexts(std::optional<Texts> texts);
};

// One level entry.
class ZOQStoreModel {
public:
    const std::vector<std::string>& imageArray() const { return imageArray_; }
    void setImageArray(std::vector<std::string> v) { imageArray_ = std::move(v); }
    const std::string& level() const { return level_; }
    void setLevel(std::string v) { level_ = std::move(v); }
    const std::string& word() const { return word_; }
    void setWord(std::string v) { word_ = std::move(v); }
    const std::vector<std::string>& namesArray() const { return namesArray_; }
    void setNamesArray(std::vector<std::string> v) { namesArray_ = std::move(v); }

private:
    std::vector<std::string> imageArray_;
    std::string level_;
    std::string word_;
    std::vector<std::string> namesArray_;
};

class ZOQStoreManager {
public:
    // main level number (text) -> level id -> entry
    using LevelMap = std::map<std::string, std::map<std::string, ZOQStoreModel>>;

    static ZOQStoreManager& instance();

    // Fills the four maps from the texts of storeData.
    void loadMetaData();

    // Lookups answer for the category being played (the progress record's category).
    const ZOQStoreModel* getLevelInfo(const std::string& pLevel) const;
    std::string getLevelWord(const std::string& pLevel) const;
    std::vector<std::string> getLevelImage(const std::string& pLevel) const;
    std::vector<std::string> getLevelNames(const std::string& pLevel) const;
    int getCurrentSubLevelsCount(int pMainLevel) const;

    // The same lookups for a given category.
    const ZOQStoreModel* getLevelInfo(const std::string& pLevel, int categoryId) const;
    int getCurrentSubLevelsCount(int pMainLevel, int categoryId) const;
    const LevelMap* mapFor(int categoryId) const;

    // Merges one level text into a category map: a main level already present is kept whole.
    // Returns the number of entries added. A text that is not a JSON object adds nothing; an
    // entry without a text "l" or a non-empty text "w" is left out (both with a warning).
    static int mergeLevels(std::string_view text, LevelMap& into, const std::string& label);

    void clear();   // back to four empty maps

    LevelMap levelsInfo;
    LevelMap kidlevelsInfo;
    LevelMap logoLevelsInfo;
    LevelMap dailyLevelsInfo;

private:
    ZOQStoreManager() = default;
};

} // namespace wl
