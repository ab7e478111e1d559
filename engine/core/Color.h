#pragma once

namespace Engine {

// Red, green, blue and alpha, each from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine
