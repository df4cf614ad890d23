#include "app/PrefsImport.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/FileAccess.hpp"

namespace wl {

namespace {

// An entry's name as it is shown in a fault (names come from the file: keep them short).
std::string entryName(const std::string& key) { return "entry \"" + clipForLog(key, 80) + "\""; }

std::optional<std::string> checkEntry(const std::string& key, const nlohmann::json& v, ImportedPref& out) {
    out.key = key;
    if (!v.is_object()) return entryName(key) + " is not an object like {\"int\": 5} or {\"text\": \"...\"}";
    const auto in = v.find("int");
    const auto tx = v.find("text");
    if (in != v.end() && tx != v.end()) return entryName(key) + " has both \"int\" and \"text\"";
    if (in != v.end()) {
        if (!in->is_number_integer()) return entryName(key) + ": \"int\" is not a whole number";
        const bool fits = in->is_number_unsigned()
                              ? in->get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                              : in->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                    in->get<int64_t>() <= std::numeric_limits<int32_t>::max();
        if (!fits) return entryName(key) + ": \"int\" does not fit 32 bits";
        out.number = int32_t(in->get<int64_t>());
        return std::nullopt;
    }
    if (tx != v.end()) {
        if (!tx->is_string()) return entryName(key) + ": \"text\" is not a string";
        out.text = tx->get<std::string>();
        return std::nullopt;
    }
    return entryName(key) + " has neither \"int\" nor \"text\"";
}

} // namespace

std::vector<std::string> readPrefsBackup(const std::string& path, std::vector<ImportedPref>& out) {
    out.clear();
    std::string text, why;
    if (!readRegularFile(path, kMaxBackupBytes, text, why)) return {why};
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 3: ..." without the tag
        std::string what = e.what();
        if (auto end = what.find("] "); what.rfind("[json.", 0) == 0 && end != std::string::npos) what.erase(0, end + 2);
        return {path + " is not JSON: " + clipForLog(what, 300)};
    }
    if (!doc.is_object()) return {path + " is not a JSON object of entries (the form `prefs` prints)"};

    std::vector<std::string> faults;
    std::vector<ImportedPref> entries;
    entries.reserve(doc.size());
    size_t bad = 0;
    for (auto& [key, v] : doc.items()) {
        ImportedPref entry;
        if (auto fault = checkEntry(key, v, entry)) {
            if (++bad <= kMaxListedFaults) faults.push_back(*fault);
            continue;
        }
        entries.push_back(std::move(entry));
    }
    if (bad > kMaxListedFaults) faults.push_back("and " + std::to_string(bad - kMaxListedFaults) + " more bad entries");
    if (faults.empty()) out = std::move(entries);
    return faults;
}

std::vector<std::string> importPrefs(const std::string& path, PreferenceStore& store) {
    std::vector<ImportedPref> entries;
    std::vector<std::string> faults = readPrefsBackup(path, entries);
    if (!faults.empty()) {
        faults.push_back("nothing was imported");
        return faults;
    }
    // What the imported keys hold now, to put back should the commit fail: a failed commit keeps
    // its writes for the next one, and an import that said it failed must never land later.
    struct Before {
        PreferenceStore::Kind kind;
        std::string text;
        int32_t number;
    };
    std::vector<Before> before;
    before.reserve(entries.size());
    for (const auto& e : entries) before.push_back({store.kindOf(e.key), store.getText(e.key), store.getInt(e.key)});

    // Nothing is committed between these writes: the one flush below commits all of them.
    for (const auto& e : entries) {
        if (e.number) store.setInt(e.key, *e.number);
        else store.setText(e.key, e.text);
    }
    if (store.flush()) return {};
    for (size_t i = 0; i < entries.size(); ++i) {
        const Before& b = before[i];
        if (b.kind == PreferenceStore::Kind::Int) store.setInt(entries[i].key, b.number);
        else if (b.kind == PreferenceStore::Kind::Text) store.setText(entries[i].key, b.text);
        else store.remove(entries[i].key);
    }
    return {"the imported values could not be saved; nothing was imported"};
}

} // namespace wl
