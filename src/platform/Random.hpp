#pragma once
#include <cstdint>

namespace wl {

class Random {
public:
    virtual ~Random() = default;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int range(int minInclusive, int maxExclusive) = 0;
    virtual void seed(uint32_t seed) = 0;
};

} // namespace wl
