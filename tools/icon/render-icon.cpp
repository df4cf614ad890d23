// Renders the program's icon into the PNG sizes of the desktop's icon theme, through SDL_image,
// the same SVG renderer that draws the game's pictures.
//
//   wl_iconrender ICON.svg OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE.png for each size
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.svg OUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL_image cannot start: %s\n", SDL_GetError());
        return 1;
    }
    const std::string svg = argv[1];
    const std::string outDir = argv[2];
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end || size < 1 || size > 4096) {
            std::fprintf(stderr, "not an icon size: %s\n", argv[i]);
            ++failures;
            continue;
        }
        SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, int(size), int(size)) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s || s->w != size || s->h != size) {
            std::fprintf(stderr, "%s at %ld px: %s\n", svg.c_str(), size, s ? "not square" : IMG_GetError());
            if (s) SDL_FreeSurface(s);
            ++failures;
            continue;
        }
        const std::string out = outDir + "/" + std::to_string(size) + "x" + std::to_string(size) + ".png";
        if (IMG_SavePNG(s, out.c_str()) != 0) {
            std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
            ++failures;
        }
        SDL_FreeSurface(s);
    }
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
