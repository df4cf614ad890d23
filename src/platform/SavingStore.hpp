#pragma once
// A preference store that saves somewhere outside the game (a file, the browser's storage) and
// tells the front end how that goes: what it could not save, and where.
#include <cstddef>
#include <string>

#include "PreferenceStore.hpp"

namespace wl {

class SavingStore : public PreferenceStore {
public:
    // True when nothing can be saved at all in this run (flush() then answers false).
    virtual bool inMemory() const = 0;
    // Where the progress is kept, as the player is told it (a file's path, the browser's storage).
    virtual const std::string& filePath() const = 0;
    // Why the store could not be used at open, in plain words; "" when it is in use.
    virtual const std::string& openProblem() const = 0;
    // What went wrong with the last commit ("" when it went well).
    virtual std::string lastError() const = 0;
    // Keys written since the last commit that was saved; they go with the next commit.
    virtual size_t unsavedWrites() const = 0;
    // For the frame loop: after a failed commit, tries again at most once per interval.
    virtual void retryUnsaved(double intervalSeconds = 1.0) = 0;
    // The last commit before the game ends.
    virtual bool flushAtClose() = 0;
};

} // namespace wl
