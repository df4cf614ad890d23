#include "core/ZOQSoundMgr.hpp"

#include "core/GameStateManager.hpp"

namespace wl {

std::string ZOQSoundMgr::resourceFor(const std::string& pSoundName) {
    // Every ".mp3" goes, in one pass from the front: what the removals bring together stays.
    std::string name;
    for (size_t from = 0;;) {
        size_t at = pSoundName.find(".mp3", from);
        name.append(pSoundName, from, at == std::string::npos ? std::string::npos : at - from);
        if (at == std::string::npos) break;
        from = at + 4;
    }
    return "sound/" + name;
}

void ZOQSoundMgr::playSoundWithName(const std::string& pSoundName, Audio* audio) {
    if (!audio) return;
    if (GameStateManager::Instance().isSoundMute()) return;
    audio->playSound(resourceFor(pSoundName));
}

} // namespace wl
