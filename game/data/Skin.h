#pragma once

#include "engine/core/Sprite.h"

#include <memory>
#include <string>

// One skin a case can give; a record shared by reference from its case's skin list.
struct Skin {
    std::string skinName;
    float normalCurrencyWorth = 0;
    int rarityIndex = 0;
    Engine::SpriteRef iconSprite;
    // Assigned at start-up from skinName by the case registry.
    std::string uniqueID;
};
