#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One row of the rarity table.
struct Rarity {
    // The catalog's own name, by which the statistics and the drop log know the rarity.
    std::string rarityName;
    Engine::Color mainColor;
    // Every skin of this rarity carries this weight in a case's draw.
    float weight = 0;
    // The sound played when a skin of this rarity is won.
    std::string soundName;
    // The name shown in other languages: (language tag, name), each tag once (without regard to
    // case); none at all is the catalog's choice too.
    std::vector<std::pair<std::string, std::string>> names;

    // The name a player of `language` (a catalog's tag: "de", "pt-BR") sees: its own, else
    // rarityName.
    const std::string& NameIn(std::string_view language) const;
};
