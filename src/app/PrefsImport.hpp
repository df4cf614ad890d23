#pragma once
// Restoring a backup made with the automation's `prefs` command (--import-prefs FILE): a JSON
// object of entries {"int": N} or {"text": STORED, ...}. Importing is all or nothing: every
// entry is checked first, then all of them are written and committed at once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wl {

class PreferenceStore;

struct ImportedPref {
    std::string key;
    std::optional<int32_t> number;  // set for {"int": N}
    std::string text;               // for {"text": ...}
};

// Reads and checks the file. On any fault returns the faults (at most kMaxListedFaults, each one
// line naming the file or the entry) and leaves out empty.
std::vector<std::string> readPrefsBackup(const std::string& path, std::vector<ImportedPref>& out);
constexpr size_t kMaxListedFaults = 10;
constexpr size_t kMaxBackupBytes = 64u << 20;

// Reads the file and, when every entry is good, stores them all in one commit. Returns the
// faults ("" entries never); empty when everything was stored.
std::vector<std::string> importPrefs(const std::string& path, PreferenceStore& store);

} // namespace wl
