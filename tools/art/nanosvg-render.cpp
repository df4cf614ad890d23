// Renders SVG files the way the game will see them: through SDL_image, whose
// SVG loader is NanoSVG. Used to check the art for features NanoSVG ignores.
//
//   g++ -std=c++17 tools/art/nanosvg-render.cpp -o out/nanosvg-render $(pkg-config --cflags --libs SDL2_image)
//   out/nanosvg-render OUT_DIR data/art/*.svg      (writes OUT_DIR/<name>.png and, for
//                                                   tools/art/check-nanosvg.mjs, OUT_DIR/<name>.rgba:
//                                                   width and height as 32-bit little-endian
//                                                   integers, then the RGBA bytes)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR FILE.svg...\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "SDL init failed: %s\n", SDL_GetError());
        return 1;
    }
    const std::string outDir = argv[1];
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string in = argv[i];
        SDL_Surface* s = IMG_Load(in.c_str());
        if (!s) {
            std::fprintf(stderr, "%s: %s\n", in.c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        std::string base = in.substr(in.find_last_of('/') + 1);
        base = base.substr(0, base.size() - 4);
        const std::string out = outDir + "/" + base + ".png";
        if (IMG_SavePNG(s, out.c_str()) != 0) {
            std::fprintf(stderr, "%s: %s\n", out.c_str(), IMG_GetError());
            ++failures;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
        if (rgba) {
            std::ofstream raw(outDir + "/" + base + ".rgba", std::ios::binary);
            const uint32_t wh[2] = {static_cast<uint32_t>(rgba->w), static_cast<uint32_t>(rgba->h)};
            raw.write(reinterpret_cast<const char*>(wh), sizeof wh);
            for (int y = 0; y < rgba->h; ++y) {
                raw.write(static_cast<const char*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
            }
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(s);
    }
    IMG_Quit();
    SDL_Quit();
    return failures == 0 ? 0 : 1;
}
