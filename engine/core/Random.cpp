#include "engine/core/Random.h"

#include <algorithm>

namespace Engine {

float Random::Range(float a, float b) {
    // 2^24 + 1 equally likely steps from 0 to 1, so that both ends can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uint32_t k;
    do {
        k = engine() >> 7;
    } while (k > steps);
    if (k == 0) {
        return a;
    }
    if (k == steps) {
        return b;
    }
    float t = static_cast<float>(k) / static_cast<float>(steps);
    float value = a + (b - a) * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace Engine
