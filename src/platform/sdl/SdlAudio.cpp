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

void SdlAudio::prepare() {
    if (pending_.valid() || tried_) return;
#if WL_HAVE_SYNTH
    auto text = embedded::file("sounds/sounds.json");
    if (!text) {
        logWarning("No sound definitions (sounds/sounds.json): the game is silent");
        return;
    }
    std::string json(*text);
    const int rate = pendingRate_;
    pending_ = std::async(std::launch::async, [json, rate] {
        std::map<std::string, std::vector<short>> out;
        for (auto& [name, buffer] : synthesizeAll(json, rate)) out[name] = std::move(buffer.samples);
        return out;
    });
#else
    logWarning("This build has no sound synthesiser: the game is silent");
#endif
}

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
    if (Mix_OpenAudio(pendingRate_, AUDIO_S16SYS, 2, 1024) != 0) {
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
    if (!pending_.valid()) prepare();
    return true;
}

void SdlAudio::poll(bool wait) {
    if (!open_ || !pending_.valid()) return;
    if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    auto sounds = pending_.get();
    for (auto& [name, samples] : sounds) {
        if (samples.empty()) continue;
        // Mono 16-bit at the synthesiser's rate, converted to what the device plays.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, pendingRate_, deviceFormat_, Uint8(deviceChannels_), deviceRate_) < 0) {
            logWarning("Sound " + name + " cannot be converted: " + SDL_GetError());
            continue;
        }
        size_t inBytes = samples.size() * sizeof(short);
        std::vector<unsigned char> buf(inBytes * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(buf.data(), samples.data(), inBytes);
        cvt.len = int(inBytes);
        cvt.buf = buf.data();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
        buf.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len));
        // Definitions are named like the resources ("ButtonClick_01.mp3"); both are looked up
        // without the extension.
        std::string key = soundNameOf(name);
        if (auto old = chunks_.find(key); old != chunks_.end()) Mix_FreeChunk(old->second);
        auto& kept = data_[key] = std::move(buf);
        if (Mix_Chunk* c = Mix_QuickLoad_RAW(kept.data(), Uint32(kept.size()))) chunks_[key] = c;
        else chunks_.erase(key);
    }
}

void SdlAudio::close() {
    if (pending_.valid()) pending_.wait();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [n, c] : chunks_) Mix_FreeChunk(c);
        chunks_.clear();
        data_.clear();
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
    poll(true);   // the sounds are still being made only in the first moments of a run
    std::string name = soundNameOf(resourceName);
    auto it = chunks_.find(name);
    if (it == chunks_.end()) {
        if (warned_.insert(name).second) logWarning("Unknown sound: " + resourceName);
        return;
    }
    // -1: the first free channel; when all are busy the sound is skipped, not queued.
    Mix_PlayChannel(-1, it->second, 0);
}

} // namespace wl
