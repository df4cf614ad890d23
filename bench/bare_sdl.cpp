// The yardstick for the game's start-up: a bare SDL program that opens the same kind of window
// (or, with --headless, the same off-screen software renderer), shows one frame and quits.
// Prints one JSON line: the time from main() to the first shown frame, and the peak memory.
//   bare_sdl [--headless]
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    } else {
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 24, 20, 40, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_PumpEvents();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("{\"program\":\"bare_sdl\",\"headless\":%s,\"firstFrameMs\":%.2f,\"peakRssKiB\":%ld}\n",
                headless ? "true" : "false", ms, usage.ru_maxrss);
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
    SDL_Quit();
    return 0;
}
