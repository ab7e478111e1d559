#pragma once

#include <cstdint>
#include <random>

namespace Engine {

// The engine's random source: uniform floats with both bounds inclusive. The generator and the
// mapping are fixed, so one seed gives the same draws on every platform.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : engine(seed) {}
    void Seed(std::uint32_t seed) { engine.seed(seed); }

    // A uniform float between `a` and `b`, both included; the bounds may come in either order.
    float Range(float a, float b);

private:
    std::mt19937 engine;
};

} // namespace Engine
