#pragma once
// Sound effects. The game's sounds are synthesised from their definitions
// (sounds/sounds.json) and played through SDL_mixer, each on a free channel. Without an audio
// device the game stays silent. The headless runner counts what would have played instead.
#include <future>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Audio.hpp"

struct Mix_Chunk;

namespace wl {

// "sound/ButtonClick_01.mp3" -> "ButtonClick_01": the name a sound definition goes by.
std::string soundNameOf(const std::string& resourceName);

class SdlAudio : public Audio {
public:
    SdlAudio();
    ~SdlAudio() override;
    // Starts synthesising the sounds in the background.
    void prepare();
    // Opens the audio device (and starts the sounds when prepare() was not called); false, and
    // silent, without a device. The window calls it after its first frame is shown;
    // playSound() calls it too when needed.
    bool open();
    void close();
    // Takes the synthesised sounds once they are ready (wait: until they are).
    void poll(bool wait = false);
    void playSound(const std::string& resourceName) override;
    bool isOpen() const { return open_; }
    size_t soundCount() const { return chunks_.size(); }

private:
    bool tried_ = false, open_ = false, ownsSubsystem_ = false;
    std::future<std::map<std::string, std::vector<short>>> pending_;
    int pendingRate_ = 44100;
    int deviceRate_ = 44100, deviceChannels_ = 2;
    unsigned short deviceFormat_ = 0;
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
