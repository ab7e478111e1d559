#pragma once

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A silent mono clip at 1000 frames a second, so that its duration is exact in milliseconds.
inline std::shared_ptr<const Engine::AudioClip> SilentClip(std::string name, double seconds) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 1000));
    return std::make_shared<const Engine::AudioClip>(std::move(name), 1000, 1,
                                                     std::vector<std::int16_t>(frames));
}
