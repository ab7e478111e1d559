#pragma once

#include "engine/core/Color.h"

#include <cmath>
#include <cstdint>

namespace Engine::Draw {

// A colour in four 8-bit channels, as vertices carry it.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static constexpr Color32 White() { return {255, 255, 255, 255}; }
    friend bool operator==(const Color32&, const Color32&) = default;
};

// One channel from [0, 1] to 8 bits: clamped, times 255, rounded to the nearest integer with
// halves to even, whatever the floating-point environment says.
inline std::uint8_t ToChannel8(float value) {
    if (!(value > 0.0f)) {
        return 0; // also NaN
    }
    if (value >= 1.0f) {
        return 255;
    }
    float scaled = value * 255.0f;
    float whole = std::floor(scaled);
    float rest = scaled - whole;
    auto result = static_cast<int>(whole);
    if (rest > 0.5f || (rest == 0.5f && (result & 1) != 0)) {
        ++result;
    }
    return static_cast<std::uint8_t>(result);
}

inline Color32 ToColor32(const Color& color) {
    return {ToChannel8(color.r), ToChannel8(color.g), ToChannel8(color.b), ToChannel8(color.a)};
}

// Each 8-bit channel read as channel / 255.
inline Color ToColor(Color32 color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Channel by channel.
inline Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace Engine::Draw
