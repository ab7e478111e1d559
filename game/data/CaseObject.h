#pragma once

#include "engine/core/Color.h"
#include "engine/core/Sprite.h"
#include "game/data/SkinList.h"

#include <string>

// One case of the catalog, an authored asset shared by reference from the case list.
struct CaseObject {
    std::string caseName;
    Engine::SpriteRef iconSprite;
    Engine::Color mainColor;
    // Opening a free case costs nothing and is always allowed.
    bool free = false;
    float normalCurrencyOpenCost = 0;
    SkinList skins;
    // Assigned at start-up from caseName by the case registry.
    std::string uniqueID;
};
