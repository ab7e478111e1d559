/*
 * Computes exact chances from the same weights the draw uses, without drawing. OddsOfCase sums the
 * weights, then walks the skins in display order and turns each weight into a chance and a share
 * of the expected worth. The lookups on CaseOdds work from those stored chances, and its pointers
 * refer into the catalog, which must outlive it.
 */
#include "game/rules/CaseOdds.h"

#include "game/data/CaseObject.h"
#include "game/data/RarityManager.h"
#include "game/rules/ListOrder.h"
#include "game/rules/SkinDraw.h"

CaseOdds OddsOfCase(const CaseList& cases, int caseIndex, const RarityManager& rarities,
                    int skinsSortMode, const Engine::Text::Culture& culture) {
    const CaseObject& caseObject = *cases[caseIndex];
    // The weights the game's draw reads, so the odds are those of the draw itself.
    SkinDraw draw;
    draw.Prepare(caseObject, rarities);
    CaseOdds odds;
    odds.caseIndex = caseIndex;
    odds.caseObject = &caseObject;
    // The total has to be complete before the next loop, which divides by it.
    for (int i = 0; i < draw.SkinCount(); ++i) {
        odds.totalWeight += draw.Weight(i);
    }
    for (int skinIndex : SkinListOrder(caseObject, skinsSortMode, culture)) {
        const Skin& skin = *caseObject.skins[skinIndex];
        SkinOdds skinOdds;
        skinOdds.skinIndex = skinIndex;
        skinOdds.skin = &skin;
        skinOdds.rarityName = rarities.GetRarityName(skin.rarityIndex);
        if (odds.totalWeight > 0) {
            // Weights 70, 20 and 10 total 100, so the second skin gets 0.2; with a worth of 2 it
            // adds 0.4 to the expected worth.
            skinOdds.chance = draw.Weight(skinIndex) / odds.totalWeight;
        } else {
            skinOdds.chance = skinIndex == 0 ? 1 : 0;
        }
        odds.expectedWorth += skinOdds.chance * skin.normalCurrencyWorth;
        odds.skins.push_back(std::move(skinOdds));
    }
    return odds;
}

std::vector<CaseOdds> OddsOfCases(const CaseList& cases, const RarityManager& rarities,
                                  int casesSortMode, int skinsSortMode,
                                  const Engine::Text::Culture& culture) {
    std::vector<CaseOdds> odds;
    for (int caseIndex : CaseListOrder(cases, casesSortMode, culture)) {
        odds.push_back(OddsOfCase(cases, caseIndex, rarities, skinsSortMode, culture));
    }
    return odds;
}

double CaseOdds::ChanceOfSkin(int skinIndex) const {
    // Searched by index because the entries stand in display order, not in the case's own.
    for (const SkinOdds& skinOdds : skins) {
        if (skinOdds.skinIndex == skinIndex) {
            return skinOdds.chance;
        }
    }
    return 0;
}

std::vector<double> CaseOdds::ChanceOfEachRarity(int rarityCount) const {
    std::vector<double> chances(static_cast<std::size_t>(std::max(rarityCount, 0)), 0.0);
    for (const SkinOdds& skinOdds : skins) {
        const int rarity = skinOdds.skin->rarityIndex;
        // A skin whose rarity is outside the table is left out, so the chances may then sum to
        // less than 1.
        if (rarity >= 0 && rarity < rarityCount) {
            chances[static_cast<std::size_t>(rarity)] += skinOdds.chance;
        }
    }
    return chances;
}
