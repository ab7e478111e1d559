#pragma once

#include "game/data/CaseList.h"

#include <string>
#include <vector>

class RarityManager;
struct Skin;

namespace Engine::Text {
class Culture;
}

// One skin's chance in its case's draw.
struct SkinOdds {
    // Its position in the case's skins: the index the game's draw gives.
    int skinIndex = 0;
    const Skin* skin = nullptr;
    std::string rarityName;
    // Its rarity's weight over the case's total. When every weight is 0 the draw always stops on
    // the first skin of the case, which then has the chance 1.
    double chance = 0;
};

// What one opening of a case can give and what it is worth on average.
struct CaseOdds {
    int caseIndex = 0;
    const CaseObject* caseObject = nullptr;
    // The sum of the skins' weights, exact (a float weight is exact in a double).
    double totalWeight = 0;
    // The sum of chance × worth: the worth one opening gives on average.
    double expectedWorth = 0;
    // In the order of the skin list screen.
    std::vector<SkinOdds> skins;

    // False for a case with no skins, which cannot be opened.
    bool HasOdds() const { return !skins.empty(); }
    // The chance of the skin at `skinIndex` in the case's own order (0 for an index it lacks).
    double ChanceOfSkin(int skinIndex) const;
    // The chance of each rarity of a table of `rarityCount` rows: the sum of its skins' chances.
    std::vector<double> ChanceOfEachRarity(int rarityCount) const;
};

// The odds of the case at `caseIndex` of the registry, its skins in the order the skin list
// screen shows them (names compared by `culture`).
CaseOdds OddsOfCase(const CaseList& cases, int caseIndex, const RarityManager& rarities,
                    int skinsSortMode, const Engine::Text::Culture& culture);

// Every case in the order the case list screen shows them.
std::vector<CaseOdds> OddsOfCases(const CaseList& cases, const RarityManager& rarities,
                                  int casesSortMode, int skinsSortMode,
                                  const Engine::Text::Culture& culture);
