#include "app/SaveProblems.hpp"

#include "engine/Log.hpp"
#include "platform/Dialogs.hpp"

namespace wl {

namespace {
// Where the progress is kept, as the dialogs name it: a save file by its path, or the browser's
// storage as the browser's store words it ("this browser's storage for https://...").
std::string place(const std::string& where) {
    return where.rfind("this browser", 0) == 0 ? where : "its save file " + where;
}
} // namespace

void SaveProblems::unusableAtStart(const std::string& file, const std::string& problem) {
    logError("Progress cannot be saved: " + file + ": " + problem);
    dialogs_.show("Progress cannot be saved",
                  "Wordlume cannot use " + place(file) + ": " + problem +
                      ".\n\nNothing there is changed. Quit to put this right, or play without saving.",
                  {{kQuit, quit_}, {kPlayWithoutSaving, nullptr}});
}

void SaveProblems::watchWrites(const std::string& lastError) {
    if (lastError.empty()) {
        if (failing_) logInfo("Progress is being saved again");
        failing_ = false;
        return;
    }
    if (failing_) return;
    failing_ = true;
    // The store says "could not save to FILE (step): reason".
    std::string detail = clipForLog(lastError, 300);
    if (const std::string lead = "could not save to "; detail.rfind(lead, 0) == 0) detail.erase(0, lead.size());
    dialogs_.show("Progress is not being saved",
                  "Wordlume cannot write to " + place(detail) +
                      ".\n\nWhat you play is kept and saved as soon as writing works again; quitting now loses it.",
                  {{kQuit, quit_}, {kKeepPlaying, nullptr}});
}

} // namespace wl
