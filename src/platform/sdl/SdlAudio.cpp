#include "platform/sdl/SdlAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/Embedded.hpp"
#include "engine/Log.hpp"

#if __has_include("engine/Synth.hpp")
#include "engine/Synth.hpp"
#define WL_HAVE_SYNTH 1
#else
#define WL_HAVE_SYNTH 0
#endif

namespace wl {

std::string soundNameOf(const std::string& resourceName) {
    std::string n = resourceName;
    if (n.rfind("sound/", 0) == 0) n = n.substr(6);
    for (const char* ext : {".mp3", ".wav", ".ogg"}) {
        size_t len = std::strlen(ext);
        if (n.size() > len && n.compare(n.size() - len, len, ext) == 0) {
            n.resize(n.size() - len);
            break;
        }
    }
    return n;
}

size_t CountingAudio::count(const std::string& resourceName) const {
    return size_t(std::count(played_.begin(), played_.end(), resourceName));
}

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open() {
    if (tried_) return open_;
    tried_ = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            logWarning(std::string("No audio: ") + SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    if (Mix_OpenAudio(kSynthRate, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarning(std::string("No audio device, the game is silent: ") + Mix_GetError());
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(16);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    deviceRate_ = rate;
    deviceFormat_ = format;
    deviceChannels_ = channels;

#if WL_HAVE_SYNTH
    auto text = embedded::file("sounds/sounds.json");
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        logWarning("No readable sound definitions (sounds/sounds.json): the game is silent");
    } else {
        // Definitions are named like the resources ("ButtonClick_01.mp3"); both are looked up
        // without the extension.
        definitions_ = nlohmann::json::object();
        for (auto& [name, def] : doc.items()) {
            std::string key = soundNameOf(name);
            if (!definitions_.contains(key)) toMake_.push_back(key);
            definitions_[key] = def;
        }
    }
#else
    logWarning("This build has no sound synthesiser: the game is silent");
#endif
    return true;
}

bool SdlAudio::make(const std::string& key) {
#if WL_HAVE_SYNTH
    if (chunks_.count(key)) return true;
    if (!definitions_.is_object() || !definitions_.contains(key)) return false;
    std::vector<int16_t> samples = synthesize(definitions_[key], kSynthRate).samples;
    if (samples.empty()) return false;
    // Mono 16-bit at the synthesiser's rate, converted to what the device plays.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSynthRate, deviceFormat_, Uint8(deviceChannels_), deviceRate_) < 0) {
        logWarning("Sound " + key + " cannot be converted: " + SDL_GetError());
        return false;
    }
    size_t inBytes = samples.size() * sizeof(int16_t);
    std::vector<unsigned char> buf(inBytes * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(buf.data(), samples.data(), inBytes);
    cvt.len = int(inBytes);
    cvt.buf = buf.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    buf.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
    auto& kept = data_[key] = std::move(buf);
    Mix_Chunk* c = Mix_QuickLoad_RAW(kept.data(), Uint32(kept.size()));
    if (!c) {
        data_.erase(key);
        return false;
    }
    chunks_[key] = c;
    return true;
#else
    (void)key;
    return false;
#endif
}

bool SdlAudio::step(double budgetMs) {
    if (!open_) return false;
    auto begin = std::chrono::steady_clock::now();
    while (next_ < toMake_.size()) {
        make(toMake_[next_++]);
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() >= budgetMs)
            break;
    }
    return preparing();
}

void SdlAudio::close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
        chunks_.clear();
        data_.clear();
        toMake_.clear();
        next_ = 0;
        Mix_CloseAudio();
        open_ = false;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void SdlAudio::playSound(const std::string& resourceName) {
    if (!open()) return;
    std::string name = soundNameOf(resourceName);
    // Asked for before its turn in the first moments of a run: made now.
    make(name);
    auto it = chunks_.find(name);
    if (it == chunks_.end()) {
        if (warned_.insert(name).second) logWarning("Unknown sound: " + resourceName);
        return;
    }
    // -1: the first free channel; when all are busy the sound is skipped, not queued.
    Mix_PlayChannel(-1, it->second, 0);
}

} // namespace wl
