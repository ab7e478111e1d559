#pragma once

#include "engine/core/Color.h"

// The one look of every screen: a dark night-blue ground, raised surfaces a step lighter each,
// gold for currency and the main action, and the rarity colours from the catalog on the items.
namespace SceneStyle {

constexpr Engine::Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

inline constexpr Engine::Color background = Hex(0x0D1017);
inline constexpr Engine::Color header = Hex(0x121722);
inline constexpr Engine::Color surface = Hex(0x171D29);
inline constexpr Engine::Color raised = Hex(0x202838);
inline constexpr Engine::Color line = Hex(0x2C3547);
inline constexpr Engine::Color text = Hex(0xECEFF4);
inline constexpr Engine::Color muted = Hex(0x8E98AB);
inline constexpr Engine::Color gold = Hex(0xF4B740);
inline constexpr Engine::Color goldInk = Hex(0x221704);
inline constexpr Engine::Color danger = Hex(0xE0485C);
inline constexpr Engine::Color success = Hex(0x2FB36A);
inline constexpr Engine::Color warning = Hex(0x3A2A10);
inline constexpr Engine::Color dim = Hex(0x05070B, 0.72f);
// Text on a control that cannot be pressed.
inline constexpr Engine::Color disabledText = Hex(0x7A8293);

// Sizes in canvas units; the canvas is authored for 1280x720.
inline constexpr float referenceWidth = 1280;
inline constexpr float referenceHeight = 720;
inline constexpr float headerHeight = 88;
// The second header row that takes the title in portrait.
inline constexpr float titleRowHeight = 60;
inline constexpr float navigationHeight = 92;
inline constexpr float margin = 24;
inline constexpr float radius = 14;

inline constexpr float titleSize = 30;
inline constexpr float headingSize = 26;
inline constexpr float bodySize = 22;
inline constexpr float captionSize = 17;

} // namespace SceneStyle
