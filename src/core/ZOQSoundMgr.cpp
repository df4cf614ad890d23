#include "core/ZOQSoundMgr.hpp"

#include "core/GameStateManager.hpp"

namespace wl {

std::string ZOQSoundMgr::resourceFor(const std::string& pSoundName) {
    std::string name = pSoundName;
    for (size_t at; (at = name.find(".mp3")) != std::string::npos;) name.erase(at, 4);
    return "sound/" + name;
}

void ZOQSoundMgr::playSoundWithName(const std::string& pSoundName, Audio* audio) {
    if (!audio) return;
    if (GameStateManager::Instance().isSoundMute()) return;
    audio->playSound(resourceFor(pSoundName));
}

} // namespace wl
