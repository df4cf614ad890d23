#pragma once
// One-shot sound effects by file name ("Correct_01.mp3" plays the resource "sound/Correct_01"),
// silent while the player has muted sound.
#include <string>

#include "platform/Services.hpp"

namespace wl {

class ZOQSoundMgr {
public:
    // Nothing plays without an audio player.
    static void playSoundWithName(const std::string& pSoundName, Audio* audio = services().audio);
    static std::string resourceFor(const std::string& pSoundName);   // "sound/" + name without ".mp3"
};

} // namespace wl
