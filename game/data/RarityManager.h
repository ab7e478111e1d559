#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/RarityList.h"

#include <string>

// Holds the rarity table; the position of a row is its rarity index. Lookups outside the table
// throw the list's std::out_of_range.
class RarityManager : public Engine::ComponentOf<RarityManager> {
public:
    RarityList raritys;
    static Engine::WeakRef<RarityManager> instance;

    // The catalog's own name, which the statistics and the drop log keep.
    std::string GetRarityName(int index) const;
    // The name shown to the player: the rarity's name in the language the texts are shown in,
    // else the catalog's own.
    std::string GetShownRarityName(int index) const;
    Engine::Color GetRarityColor(int index) const;
    float GetRarityWeight(int index) const;
    std::string GetRairtySoundName(int index) const;

protected:
    void OnCreate() override;
};
