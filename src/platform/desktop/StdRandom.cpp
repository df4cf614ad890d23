#include "StdRandom.hpp"

namespace wl {

int StdRandom::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
}

} // namespace wl
