/*
 * Builds skins, cases and rarities in memory as shared objects, with defaults for the values a
 * test leaves open. A skin names its rarity only by index, and nothing here checks that a rarity
 * with that index exists.
 */
#pragma once

#include "game/data/CaseObject.h"
#include "game/data/Rarity.h"

#include <initializer_list>
#include <memory>
#include <string>

// Small catalogs for tests.
inline std::shared_ptr<Skin> MakeSkin(std::string name, float worth = 1, int rarityIndex = 0) {
    auto skin = std::make_shared<Skin>();
    skin->skinName = std::move(name);
    skin->normalCurrencyWorth = worth;
    skin->rarityIndex = rarityIndex;
    return skin;
}

inline std::shared_ptr<CaseObject> MakeCase(std::string name,
                                            std::initializer_list<std::shared_ptr<Skin>> skins = {},
                                            float cost = 0, bool free = false) {
    auto caseObject = std::make_shared<CaseObject>();
    caseObject->caseName = std::move(name);
    caseObject->normalCurrencyOpenCost = cost;
    caseObject->free = free;
    // An initializer list gives only const access to its elements, so the pointers are copied, not
    // moved: a test that kept its own pointer to a skin shares that skin with the case.
    for (const auto& skin : skins) {
        caseObject->skins.Add(skin);
    }
    return caseObject;
}

inline std::shared_ptr<Rarity> MakeRarity(std::string name, float weight,
                                          Engine::Color color = {1, 1, 1, 1},
                                          std::string soundName = "") {
    auto rarity = std::make_shared<Rarity>();
    rarity->rarityName = std::move(name);
    rarity->weight = weight;
    rarity->mainColor = color;
    rarity->soundName = std::move(soundName);
    return rarity;
}
