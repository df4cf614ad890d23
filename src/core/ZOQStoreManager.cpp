/*
 * Supplies the level texts, parses them into one map per category and answers lookups by level id.
 * Texts come from the embedded files unless replaceTexts has put a set in their place.
 * loadMetaData passes them through mergeLevels, which skips unusable entries with a warning and
 * keeps the rest. Each map goes from main level to full id to model, and lookups return pointers
 * into it. Load before looking anything up; the overloads without a category ask GameStateManager
 * for the current one.
 */
#include "core/ZOQStoreManager.hpp"

#include <nlohmann/json.hpp>

#include "core/GameStateManager.hpp"
#include "core/UserInfo.hpp"
#include "engine/Embedded.hpp"
#include "engine/Log.hpp"

namespace wl {

// ---- storeData -------------------------------------------------------------------------------

namespace {

std::optional<storeData::Texts>& replacement() {
    static std::optional<storeData::Texts> texts;
    return texts;
}

// A file that isn't found gives an empty view, the same as an empty text.
std::string_view embeddedText(std::string_view path) {
    auto f = embedded::file(path);
    return f ? *f : std::string_view{};
}

} // namespace

// Views handed out earlier may point into the texts replaced here, so fetch them again. Levels
// already loaded stay until clear and a new loadMetaData.
void storeData::replaceTexts(std::optional<Texts> texts) { replacement() = std::move(texts); }

std::string_view storeData::json() {
    return replacement() ? std::string_view(replacement()->json) : embeddedText("levels/general.json");
}
std::string_view storeData::level31to40() {
    return replacement() ? std::string_view(replacement()->level31to40) : embeddedText("levels/general31to40.json");
}
std::string_view storeData::kidsData() {
    return replacement() ? std::string_view(replacement()->kidsData) : embeddedText("levels/kids.json");
}
std::string_view storeData::logoData() {
    return replacement() ? std::string_view(replacement()->logoData) : embeddedText("levels/logo.json");
}
std::string_view storeData::dailyPuzzle() {
    return replacement() ? std::string_view(replacement()->dailyPuzzle) : embeddedText("levels/daily.json");
}
std::string_view storeData::questData() {
    return replacement() ? std::string_view(replacement()->questData) : embeddedText("quests.json");
}

// ---- ZOQStoreManager -------------------------------------------------------------------------

ZOQStoreManager& ZOQStoreManager::instance() {
    static ZOQStoreManager manager;
    return manager;
}

// Ends every pointer getLevelInfo has returned. Needed before a reload, since mergeLevels keeps
// main levels already present.
void ZOQStoreManager::clear() {
    levelsInfo.clear();
    kidlevelsInfo.clear();
    logoLevelsInfo.clear();
    dailyLevelsInfo.clear();
}

namespace {

// A missing or non-list member gives an empty list. Elements that aren't strings are dropped, so
// later ones move up a place.
std::vector<std::string> textArray(const nlohmann::json& entry, const char* member) {
    std::vector<std::string> out;
    auto it = entry.find(member);
    if (it == entry.end() || !it->is_array()) return out;
    for (auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

} // namespace

int ZOQStoreManager::mergeLevels(std::string_view text, LevelMap& into, const std::string& label) {
    // The final false makes a syntax error return a discarded value instead of throwing.
    auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logWarning("Level text " + label + " is not a JSON object; no levels taken from it");
        return 0;
    }
    int added = 0;
    for (auto& [mainLevel, entries] : doc.items()) {
        // Whole main levels are compared, not their entries: if "31" is already there, a later
        // text adds no sub-levels to it.
        if (into.count(mainLevel)) continue;   // the first text that brings a main level wins
        if (!entries.is_array()) {
            logWarning("Level text " + label + ": main level " + mainLevel + " is not a list; left out");
            continue;
        }
        std::map<std::string, ZOQStoreModel> levels;
        for (auto& e : entries) {
            auto l = e.is_object() ? e.find("l") : e.end();
            auto w = e.is_object() ? e.find("w") : e.end();
            // The order matters: for a non-object l and w are only placeholders, and each iterator
            // is tested against the end before it is read.
            if (!e.is_object() || l == e.end() || !l->is_string() || w == e.end() || !w->is_string() ||
                w->get_ref<const std::string&>().empty()) {
                logWarning("Level text " + label + ": an entry of main level " + mainLevel +
                           " lacks its id or word; left out");
                continue;
            }
            ZOQStoreModel m;
            m.setLevel(l->get<std::string>());
            m.setWord(w->get<std::string>());
            m.setImageArray(textArray(e, "i"));
            m.setNamesArray(textArray(e, "n"));
            // Taken before m is moved from, because the id is also the map key.
            std::string id = m.level();
            if (levels.count(id)) {
                logWarning("Level text " + label + ": level " + id + " appears twice; the first is kept");
                continue;
            }
            levels.emplace(std::move(id), std::move(m));
            ++added;
        }
        // Stored even if no entry was usable. That main level then counts 0 sub-levels and still
        // blocks a later text from supplying it.
        into.emplace(mainLevel, std::move(levels));
    }
    return added;
}

// The two general texts share a map, so the first wins where both bring the same main level. The
// other categories are skipped when empty, which avoids a warning for them.
void ZOQStoreManager::loadMetaData() {
    mergeLevels(storeData::json(), levelsInfo, "json");
    mergeLevels(storeData::level31to40(), levelsInfo, "level31to40");
    if (!storeData::kidsData().empty()) mergeLevels(storeData::kidsData(), kidlevelsInfo, "kidsData");
    if (!storeData::logoData().empty()) mergeLevels(storeData::logoData(), logoLevelsInfo, "logoData");
    if (!storeData::dailyPuzzle().empty()) mergeLevels(storeData::dailyPuzzle(), dailyLevelsInfo, "dailyPuzzle");
}

const ZOQStoreManager::LevelMap* ZOQStoreManager::mapFor(int categoryId) const {
    switch (categoryId) {
    case UserInfo::DEF_CAT: return &levelsInfo;
    case UserInfo::KID_CAT: return &kidlevelsInfo;
    case UserInfo::LOGO_CAT: return &logoLevelsInfo;
    case UserInfo::DAILY_CAT: return &dailyLevelsInfo;
    default: return nullptr;
    }
}

// Finds "12-3" under main level "12", then by the whole id. Both steps compare text, so "012-3" is
// not found, nor is an entry filed under a main level other than the one in its id. The pointer
// belongs to the map and lasts until clear.
const ZOQStoreModel* ZOQStoreManager::getLevelInfo(const std::string& pLevel, int categoryId) const {
    size_t dash = pLevel.find('-');
    if (dash == std::string::npos || dash == 0) return nullptr;
    const LevelMap* map = mapFor(categoryId);
    if (!map) return nullptr;
    auto main = map->find(pLevel.substr(0, dash));
    if (main == map->end()) return nullptr;
    auto entry = main->second.find(pLevel);
    return entry == main->second.end() ? nullptr : &entry->second;
}

// Returns -1 for an unknown category or main level, which differs from 0 for a main level whose
// entries were all left out.
int ZOQStoreManager::getCurrentSubLevelsCount(int pMainLevel, int categoryId) const {
    const LevelMap* map = mapFor(categoryId);
    if (!map) return -1;
    auto main = map->find(std::to_string(pMainLevel));
    return main == map->end() ? -1 : int(main->second.size());
}

const ZOQStoreModel* ZOQStoreManager::getLevelInfo(const std::string& pLevel) const {
    return getLevelInfo(pLevel, GameStateManager::Instance().userCategory());
}

// An unknown level gives an empty word; loaded levels never have one, as mergeLevels refuses them.
std::string ZOQStoreManager::getLevelWord(const std::string& pLevel) const {
    auto* m = getLevelInfo(pLevel);
    return m ? m->word() : std::string();
}

std::vector<std::string> ZOQStoreManager::getLevelImage(const std::string& pLevel) const {
    auto* m = getLevelInfo(pLevel);
    return m ? m->imageArray() : std::vector<std::string>{};
}

std::vector<std::string> ZOQStoreManager::getLevelNames(const std::string& pLevel) const {
    auto* m = getLevelInfo(pLevel);
    return (m && !m->namesArray().empty()) ? m->namesArray() : std::vector<std::string>{};
}

int ZOQStoreManager::getCurrentSubLevelsCount(int pMainLevel) const {
    return getCurrentSubLevelsCount(pMainLevel, GameStateManager::Instance().userCategory());
}

} // namespace wl
