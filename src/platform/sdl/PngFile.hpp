#pragma once
// Screenshots as PNG files the player can trust: the picture is encoded in memory, then written
// beside the target and renamed over it once every byte is on the disk. A target that is not a
// regular file (/dev/full, a FIFO, a folder) is refused at once, and a failed write (a full
// disk) leaves no file behind.
#include <string>

struct SDL_Surface;

namespace wl {

// False with why set ("cannot write x.png (write): No space left on device").
bool savePngFile(SDL_Surface* surface, const std::string& path, std::string& why);

} // namespace wl
