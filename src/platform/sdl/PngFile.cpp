#include "platform/sdl/PngFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/FileAccess.hpp"

namespace wl {

namespace {

// An SDL stream that appends to a string; it can tell its position and seek within what it holds.
struct MemoryOut {
    std::string bytes;
    size_t at = 0;
};

size_t memWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    const size_t n = size * count;
    if (m->at + n > m->bytes.size()) m->bytes.resize(m->at + n);
    std::copy_n(static_cast<const char*>(data), n, m->bytes.begin() + std::ptrdiff_t(m->at));
    m->at += n;
    return count;
}

Sint64 memSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->at) : Sint64(m->bytes.size());
    const Sint64 to = base + offset;
    if (to < 0 || to > Sint64(m->bytes.size())) return SDL_SetError("seek outside the picture");
    m->at = size_t(to);
    return to;
}

Sint64 memSize(SDL_RWops* rw) { return Sint64(static_cast<MemoryOut*>(rw->hidden.unknown.data1)->bytes.size()); }

size_t memRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

int memClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path, std::string& why) {
    // Refused before the picture is made: nothing to undo.
    if (const FileKind kind = fileKindAt(path); kind != FileKind::Missing && kind != FileKind::Regular) {
        why = "cannot write " + path + ": it is " + describe(kind) + ", not a file";
        return false;
    }
    MemoryOut out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = memSize;
    rw->seek = memSeek;
    rw->read = memRead;
    rw->write = memWrite;
    rw->close = memClose;
    rw->hidden.unknown.data1 = &out;
    if (IMG_SavePNG_RW(surface, rw, 1) != 0 || out.bytes.empty()) {
        why = std::string("cannot make the picture: ") + IMG_GetError();
        return false;
    }
    return writeFileAtomically(path, out.bytes, why);
}

} // namespace wl
