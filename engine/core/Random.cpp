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
    // In double, where b - a of any two floats is finite, so a range as wide as the floats stays
    // uniform instead of overflowing to one end.
    double t = static_cast<double>(k) / static_cast<double>(steps);
    auto value = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace Engine
