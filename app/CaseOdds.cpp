/*
 * Turns the weights of the game's draw into chances. A draw is prepared for one case and its
 * weights are summed; each skin's share of that sum becomes its chance and adds to the expected
 * worth. Skins are listed in display order, but their weights are looked up by their index in the
 * case, so the sort mode changes the order and not the numbers. The results point at the catalog's
 * own cases and skins, so the catalog must outlive them.
 */
#include "app/CaseOdds.h"

#include "app/GameCatalog.h"
#include "app/ListOrder.h"
#include "game/data/CaseManager.h"
#include "game/data/RarityManager.h"
#include "game/opening/SkinDraw.h"

CaseOdds OddsOfCase(const GameCatalog& catalog, int caseIndex, int skinsSortMode) {
    const CaseObject& caseObject = *catalog.Cases().casesData[caseIndex];
    // The weights the game's draw reads, so the odds are those of the draw itself.
    SkinDraw draw;
    draw.Prepare(caseObject, catalog.Rarities());
    CaseOdds odds;
    odds.caseIndex = caseIndex;
    odds.caseObject = &caseObject;
    for (int i = 0; i < draw.SkinCount(); ++i) {
        odds.totalWeight += draw.Weight(i);
    }
    for (int skinIndex : SkinListOrder(caseObject, skinsSortMode, catalog.TextCulture())) {
        const Skin& skin = *caseObject.skins[skinIndex];
        SkinOdds skinOdds;
        skinOdds.skinIndex = skinIndex;
        skinOdds.skin = &skin;
        skinOdds.rarityName = catalog.Rarities().GetRarityName(skin.rarityIndex);
        // Weights of 3 and 1 total 4 and give chances of 0.75 and 0.25. Without a positive total
        // there is nothing to divide by, and the skin at index 0 takes the whole chance.
        if (odds.totalWeight > 0) {
            skinOdds.chance = draw.Weight(skinIndex) / odds.totalWeight;
        } else {
            skinOdds.chance = skinIndex == 0 ? 1 : 0;
        }
        odds.expectedWorth += skinOdds.chance * skin.normalCurrencyWorth;
        odds.skins.push_back(std::move(skinOdds));
    }
    return odds;
}

std::vector<CaseOdds> OddsOfCases(const GameCatalog& catalog, int casesSortMode,
                                  int skinsSortMode) {
    std::vector<CaseOdds> cases;
    for (int caseIndex :
         CaseListOrder(catalog.Cases().casesData, casesSortMode, catalog.TextCulture())) {
        cases.push_back(OddsOfCase(catalog, caseIndex, skinsSortMode));
    }
    return cases;
}
