#pragma once

#include "engine/core/Color.h"

#include <string>

// One row of the rarity table.
struct Rarity {
    std::string rarityName;
    Engine::Color mainColor;
    // Every skin of this rarity carries this weight in a case's draw.
    float weight = 0;
    // The sound played when a skin of this rarity is won.
    std::string soundName;
};
