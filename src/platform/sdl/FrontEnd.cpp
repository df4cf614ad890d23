#include "platform/sdl/FrontEnd.hpp"
#include "platform/sdl/PictureRaster.hpp"
#include "platform/sdl/PngFile.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/DialogLayer.hpp"
#include "engine/Embedded.hpp"
#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "platform/sdl/SdlFrontEnd.hpp"

namespace wl {

namespace {

// Half the design size: below it the letters on the tiles and the labels get too small to read.
constexpr int kMinWindowWidth = 360, kMinWindowHeight = 640;

// Calls fn for each code point of a UTF-8 text (invalid bytes are skipped).
template <class Fn> void forEachCodePoint(const char* s, Fn fn) {
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p) {
        char32_t c = *p;
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        c &= extra == 0 ? 0x7f : (0x3f >> extra);
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (*p & 0x3f);
        }
        if (ok) fn(c);
    }
}

} // namespace

std::unique_ptr<FrontEnd> createFrontEnd(bool headless) { return std::make_unique<SdlFrontEnd>(headless); }

SdlFrontEnd::~SdlFrontEnd() {
    sound_.close();
    if (canvas_) DialogLayer::instance().setTextMeasure(nullptr);
    canvas_.reset();
    if (handCursor_) SDL_FreeCursor(handCursor_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (target_) SDL_FreeSurface(target_);
    if (sdlStarted_) SDL_Quit();
}

Audio& SdlFrontEnd::audio() {
    if (headless_) return counting_;
    return sound_;
}

bool SdlFrontEnd::init(const FrontEndOptions& options) {
    if (headless_) {
        // No display and no sound card needed: automation and CI machines have neither.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("SDL could not start: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    wakeEvent_ = SDL_RegisterEvents(1);

    if (headless_) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, int(kDesignWidth), int(kDesignHeight), 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = target_ ? SDL_CreateSoftwareRenderer(target_) : nullptr;
        if (!renderer_) {
            logError(std::string("No software renderer: ") + SDL_GetError());
            return false;
        }
    } else {
        int w = std::max(options.windowWidth, kMinWindowWidth), h = std::max(options.windowHeight, kMinWindowHeight);
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && h > usable.h * 9 / 10) {
            // A small screen: keep the window's shape and let it fit.
            h = std::max(kMinWindowHeight, usable.h * 9 / 10);
            w = std::max(kMinWindowWidth, h * 9 / 16);
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            logError(std::string("No window: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
        // The program's icon, the one its menu entry shows, in the task bar and the window switcher.
        if (auto svg = embedded::file("art/app-icon.svg")) {
            if (SDL_Surface* icon = rasterizeSvg(*svg, 128, 128)) {
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            }
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            logWarning(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            logError(std::string("No renderer: ") + SDL_GetError());
            return false;
        }
        SDL_StartTextInput();
    }
    canvas_ = std::make_unique<SdlCanvas>(renderer_);
    canvas_->setInteractive(!headless_);
    // Dialogs size their windows by the texts as this canvas draws them.
    DialogLayer::instance().setTextMeasure([canvas = canvas_.get()](const std::string& t, const TextStyle& s, float w) {
        return canvas->measureText(t, s, w);
    });
    // The game's own captures (a shared picture) show the frame as it is now: it is drawn first,
    // also headless, where frames are otherwise drawn only for screenshots.
    system_ = std::make_unique<SdlSystem>(headless_, options.dataDir, [this](const std::string& png) {
        if (!renderer_) return false;
        drawFrame();
        bool ok = writePng(png);
        if (!headless_) SDL_RenderPresent(renderer_);
        return ok;
    });
    if (!options.dataDir.empty()) setRasterCacheFolder(system_->temporaryCacheFolder() + "/pictures");
    updateDisplaySize();
    return true;
}

void SdlFrontEnd::updateDisplaySize() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) engine().setDisplaySize({float(w), float(h)});
}

void SdlFrontEnd::updateBackground() {
    bool background = !focused_ || minimized_;
    if (background == inBackground_) return;
    inBackground_ = background;
    if (background) engine().pause();
    else engine().resume();
}

Vec2 SdlFrontEnd::windowToDesign(float x, float y) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Letterbox::fit(ow, oh).windowPointToDesign({x, y}, ww, wh);
}

bool SdlFrontEnd::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (headless_) continue;   // nobody sits at a headless runner: drain and go on
        // A resized, exposed or restored window shows nothing until it is drawn again.
        if (e.type == SDL_WINDOWEVENT) engine().requestRedraw();
        handle(e);
    }
    updateCursor();
    return !quit_;
}

void SdlFrontEnd::updateCursor() {
    if (headless_ || !window_) return;
    // Only the mouse has a cursor: a finger leaves no button under it (pointerLeave).
    bool hand = engine().hoveredNode() != nullptr;
    if (hand == handShown_) return;
    if (hand && !handCursor_) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (hand && !handCursor_) return;   // the system has none: the arrow stays
    handShown_ = hand;
    SDL_SetCursor(hand ? handCursor_ : SDL_GetDefaultCursor());
}

void SdlFrontEnd::waitForEvents(double seconds) {
    if (!sdlStarted_ || !(seconds > 0)) return;
    // Without an event to fill in, SDL leaves what arrives in the queue for pumpEvents().
    if (seconds >= double(std::numeric_limits<int>::max()) / 1000.0) SDL_WaitEvent(nullptr);
    else SDL_WaitEventTimeout(nullptr, std::max(1, int(std::lround(seconds * 1000.0))));
}

bool SdlFrontEnd::eventsPending() {
    if (!sdlStarted_) return false;
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void SdlFrontEnd::wakeUp() {
    if (wakeEvent_ == 0 || wakeEvent_ == Uint32(-1)) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);   // SDL's queue takes events from any thread
}

void SdlFrontEnd::handle(const SDL_Event& e) {
    Engine& eng = engine();
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateDisplaySize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_LEAVE: engine().pointerLeave(); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        default: break;
        }
        updateBackground();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; the mouse copies of them are ignored.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (e.type == SDL_MOUSEBUTTONDOWN) eng.pointerDown(windowToDesign(float(e.button.x), float(e.button.y)));
        else eng.pointerUp(windowToDesign(float(e.button.x), float(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        eng.pointerMove(windowToDesign(float(e.motion.x), float(e.motion.y)));
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // The wheel acts where the pointer is; touchpads send parts of a notch.
#if SDL_VERSION_ATLEAST(2, 26, 0)
        int mx = e.wheel.mouseX, my = e.wheel.mouseY;
#else
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
#endif
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        eng.wheel(windowToDesign(float(mx), float(my)), notches);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        Vec2 p = Letterbox::fit(ow, oh).toDesign({e.tfinger.x * ow, e.tfinger.y * oh});
        if (e.type == SDL_FINGERDOWN && !finger_) {
            finger_ = e.tfinger.fingerId;
            eng.pointerDown(p);
        } else if (e.type == SDL_FINGERMOTION && finger_ && *finger_ == e.tfinger.fingerId) {
            eng.pointerMove(p);
        } else if (e.type == SDL_FINGERUP && finger_ && *finger_ == e.tfinger.fingerId) {
            finger_.reset();
            eng.pointerUp(p);
            // A lifted finger hovers over nothing.
            eng.pointerLeave();
        }
        break;
    }
    case SDL_KEYDOWN:
        switch (e.key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            if (!e.key.repeat) eng.backKey();
            break;
        case SDL_SCANCODE_BACKSPACE: eng.key(Engine::Key::Backspace); break;
        case SDL_SCANCODE_TAB:
            eng.key((e.key.keysym.mod & KMOD_SHIFT) ? Engine::Key::BackTab : Engine::Key::Tab);
            break;
        case SDL_SCANCODE_UP: eng.key(Engine::Key::Up); break;
        case SDL_SCANCODE_DOWN: eng.key(Engine::Key::Down); break;
        case SDL_SCANCODE_LEFT: eng.key(Engine::Key::Left); break;
        case SDL_SCANCODE_RIGHT: eng.key(Engine::Key::Right); break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            if (!e.key.repeat) eng.key(Engine::Key::Enter);
            break;
        default: break;
        }
        break;
    case SDL_TEXTINPUT:
        forEachCodePoint(e.text.text, [&](char32_t c) {
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) eng.keyChar(c);
        });
        break;
    default: break;
    }
}

void SdlFrontEnd::drawFrame() {
    canvas_->beginFrame();
    canvas_->clear(background);
    engine().draw(*canvas_);
    canvas_->flush();
    ++framesDrawn_;
}

void SdlFrontEnd::render() {
    if (!renderer_) return;
    // What lies under a still mouse may have changed in this frame (a panel opened).
    updateCursor();
    drawFrame();
    if (!headless_) SDL_RenderPresent(renderer_);
}

size_t SdlFrontEnd::textureBytes() const {
    return canvas_ ? canvas_->pictureCacheBytes() + canvas_->textCacheBytes() + canvas_->maskCacheBytes() : 0;
}

bool SdlFrontEnd::stepWork(bool spareTime) {
    if (headless_ || !renderer_) return false;
    bool more = false;
    // The device is opened and the sounds made once the first frame is up and the frames have
    // time to spare, so that neither holds up the start; then a few sounds a frame. (A sound
    // played before its turn is made when it is played.)
    if (framesDrawn_ > 0 && spareTime) {
        sound_.open();
        more = sound_.step(kSoundMsPerFrame);
    }
    if (canvas_->provisionalPictures()) {
        engine().requestRedraw();
        more = true;
    }
    return more;
}

bool SdlFrontEnd::screenshot(const std::string& pngPath) {
    if (!renderer_) return false;
    // A window's back buffer is undefined after it was shown, so draw the frame again; the
    // off-screen surface still holds the last frame.
    if (!headless_ || framesDrawn_ == 0) drawFrame();
    bool ok = writePng(pngPath);
    if (!headless_) SDL_RenderPresent(renderer_);
    return ok;
}

bool SdlFrontEnd::writePng(const std::string& path) {
    // The game's screen only, without the bars around it.
    const Letterbox& l = canvas_->letterbox();
    SDL_Rect r{int(l.offsetX), int(l.offsetY), std::min(int(std::lround(l.viewWidth())), l.outputWidth),
               std::min(int(std::lround(l.viewHeight())), l.outputHeight)};
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 24, SDL_PIXELFORMAT_RGB24);
    if (!rgb) return false;
    bool ok = SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) == 0;
    if (!ok) logError(std::string("Could not read the screen: ") + SDL_GetError());
    std::string why;
    if (ok && !savePngFile(rgb, path, why)) {
        logError("Screenshot: " + why);
        ok = false;
    }
    SDL_FreeSurface(rgb);
    return ok;
}

} // namespace wl
