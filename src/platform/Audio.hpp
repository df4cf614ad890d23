#pragma once
#include <string>

namespace wl {

// One-shot sound effects by resource name ("sound/ButtonClick_01.mp3").
class Audio {
public:
    virtual ~Audio() = default;
    virtual void playSound(const std::string& resourceName) = 0;
};

} // namespace wl
