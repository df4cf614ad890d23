#pragma once
// Sound effects. The game's sounds are synthesised from their definitions
// (sounds/sounds.json) a few each frame on the main thread, and played through SDL_mixer, each on
// a free channel. Without an audio
// device the game stays silent. The headless runner counts what would have played instead.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Audio.hpp"

struct Mix_Chunk;

namespace wl {

// "sound/ButtonClick_01.mp3" -> "ButtonClick_01": the name a sound definition goes by.
std::string soundNameOf(const std::string& resourceName);

class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    // Opens the audio device once and reads the sound definitions; false, and silent, without a
    // device. The window calls it after its first frame is shown; playSound() calls it too.
    bool open();
    void close();
    // Makes the sounds still to be made, one after another, until budgetMs of this call are
    // spent (on the main thread, a little each frame). True while some remain.
    bool step(double budgetMs);
    bool preparing() const { return next_ < toMake_.size(); }
    void playSound(const std::string& resourceName) override;
    bool isOpen() const { return open_; }
    size_t soundCount() const { return chunks_.size(); }

private:
    // Synthesises one definition and converts it to the device's format; false when unusable.
    bool make(const std::string& key);

    bool tried_ = false, open_ = false, ownsSubsystem_ = false;
    static constexpr int kSynthRate = 44100;
    int deviceRate_ = 44100, deviceChannels_ = 2;
    unsigned short deviceFormat_ = 0;
    nlohmann::json definitions_;                                 // by name without extension
    std::vector<std::string> toMake_;                            // in the order they are made
    size_t next_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, std::vector<unsigned char>> data_;   // the chunks' samples, device format
    std::set<std::string> warned_;
};

// Plays nothing and keeps the names asked for, for automation and tests.
class CountingAudio : public Audio {
public:
    void playSound(const std::string& resourceName) override { played_.push_back(resourceName); }
    const std::vector<std::string>& played() const { return played_; }
    size_t count(const std::string& resourceName) const;
    void clear() { played_.clear(); }

private:
    std::vector<std::string> played_;
};

} // namespace wl
