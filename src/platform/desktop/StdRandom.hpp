#pragma once
#include <random>

#include "platform/Random.hpp"

namespace wl {

// std::mt19937 with a seed; the same seed gives the same sequence.
class StdRandom : public Random {
public:
    explicit StdRandom(uint32_t seed = std::mt19937::default_seed) : engine_(seed) {}
    int range(int minInclusive, int maxExclusive) override;
    void seed(uint32_t seed) override { engine_.seed(seed); }

private:
    std::mt19937 engine_;
};

} // namespace wl
