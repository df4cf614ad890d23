#pragma once
// Reading files named from outside (the command line, the player's folder) and writing files
// the player keeps, with plain reasons when it cannot be done.
//   - Only regular files are read: a folder, a device (/dev/zero never ends), a FIFO (blocks
//     until someone writes) or a socket is refused at once, and so is a file above a size cap.
//   - A file is written beside its target and renamed over it only once every byte reached the
//     disk, so a failed write (a full disk) leaves the old file or none, never a partial one.
#include <cstddef>
#include <string>
#include <string_view>

namespace wl {

// Reads the whole regular file at path into out (at most maxBytes). False with why set to a
// sentence naming the file and the reason ("... is a folder, not a file").
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& why);

// Writes bytes to a temporary file in the target's folder, syncs it and renames it over path.
// An existing target that is not a regular file is refused. On failure nothing is left behind.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& why);

// What sits at a path (following symbolic links).
enum class FileKind { Missing, Regular, Folder, Device, Fifo, Socket };
FileKind fileKindAt(const std::string& path);
// In words: "a folder", "a device", "a FIFO", "a socket" ("" for Missing and Regular).
std::string describe(FileKind kind);

} // namespace wl
