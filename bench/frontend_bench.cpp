// A steady frame of a busy screen in the headless runner: 500 objects (letter tiles, coins,
// buttons, panels and labels, some of them moving), updated and drawn by the software renderer.
// Reports the median and the 99th percentile of the CPU time per frame.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

namespace {

using namespace wl;

// Keeps part of the screen moving, as tweens and tiles do in play.
class Wobble : public Behaviour {
public:
    std::string className() const override { return "BenchWobble"; }
    void update(float dt) override {
        t_ += dt;
        Node* n = node();
        n->setRotation(10 * std::sin(t_ * 3));
        n->setScale(1.0f + 0.05f * std::sin(t_ * 5));
    }

private:
    float t_ = 0;
};

std::unique_ptr<Node> busyScreen(int objects) {
    auto root = std::make_unique<Node>("BenchScreen");
    root->setPivot({0, 0});
    root->setSize({720, 1280});
    Node* bg = root->createChild("bg");
    bg->setPosition({360, 640});
    bg->setSize({720, 1280});
    bg->setSprite("background");
    const char* pictures[] = {"coin", "button-green", "button-blue", "hint", "close", "label"};
    for (int i = 1; i < objects; ++i) {
        Node* n = root->createChild("obj" + std::to_string(i));
        float x = 40 + float((i * 53) % 640), y = 40 + float((i * 97) % 1200);
        n->setPosition({x, y});
        switch (i % 5) {
        case 0:
        case 1:
            n->setSize({56, 56});
            n->setSprite(std::string(1, char('A' + i % 26)));
            break;
        case 2:
            n->setSize({64, 64});
            n->setSprite(pictures[i % 6]);
            break;
        case 3:
            n->setSize({120, 48});
            n->setFill(Color{255, 255, 255, 200}, 14);
            break;
        default:
            n->setSize({160, 40});
            n->setText("Level " + std::to_string(i % 40)).style = TextStyle{FontFace::Text, 24, Color{20, 20, 40, 255}};
            break;
        }
        if (i % 10 == 0) n->addBehaviour<Wobble>();
    }
    return root;
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

enum class Draw { None, Full, Tiny };

void steadyFrame(benchmark::State& state, Draw draw) {
    setLogEcho(false);
    SdlFrontEnd front(true);
    if (!front.init(FrontEndOptions{})) {
        state.SkipWithError("the headless front end did not start");
        return;
    }
    // Tiny: the same drawing calls into a 72 x 128 target, where filling pixels costs next to
    // nothing; what is left is the engine's and the canvas's own work per frame.
    SDL_Surface* tinyTarget = SDL_CreateRGBSurfaceWithFormat(0, 72, 128, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* tinyRenderer = SDL_CreateSoftwareRenderer(tinyTarget);
    auto tiny = std::make_unique<SdlCanvas>(tinyRenderer);
    auto drawFrame = [&] {
        if (draw == Draw::Full) front.render();
        if (draw == Draw::Tiny) {
            tiny->beginFrame();
            tiny->clear(Color{0, 0, 0, 255});
            engine().draw(*tiny);
            tiny->flush();
        }
    };
    engine().reset();
    engine().overlay().root()->addChild(busyScreen(500));
    for (int i = 0; i < 30; ++i) {   // pictures and labels rendered once, as on a shown screen
        engine().frame(1 / 60.0f);
        drawFrame();
    }
    std::vector<double> frames;
    for (auto _ : state) {
        double begin = threadCpuMs();
        engine().frame(1 / 60.0f);
        drawFrame();
        frames.push_back(threadCpuMs() - begin);
    }
    tiny.reset();
    SDL_DestroyRenderer(tinyRenderer);
    SDL_FreeSurface(tinyTarget);
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["p50_cpu_ms"] = frames[frames.size() / 2];
        state.counters["p99_cpu_ms"] = frames[std::min(frames.size() - 1, size_t(frames.size() * 0.99))];
    }
    engine().reset();
    setLogEcho(true);
}

// The whole frame with every pixel filled by SDL's software renderer at 720 x 1280.
void BM_SteadyFrame500UpdateAndDraw(benchmark::State& state) { steadyFrame(state, Draw::Full); }
// Update and all drawing calls, with (almost) no pixels to fill.
void BM_SteadyFrame500UpdateAndDrawCalls(benchmark::State& state) { steadyFrame(state, Draw::Tiny); }
// Update only: what the headless runner does per frame between screenshots.
void BM_SteadyFrame500UpdateOnly(benchmark::State& state) { steadyFrame(state, Draw::None); }

BENCHMARK(BM_SteadyFrame500UpdateAndDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SteadyFrame500UpdateAndDrawCalls)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SteadyFrame500UpdateOnly)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
