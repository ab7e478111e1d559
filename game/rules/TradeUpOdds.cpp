/*
 * Works out which skins a set of given copies can turn into, and picks one of them. OddsOfContract
 * goes over the cases twice: first it gathers candidate skins and counts the copies whose case has
 * some, then it divides the chance, which needs that count to be final. OutcomeAt walks the stored
 * chances in order, so the same odds and r give the same position.
 */
#include "game/rules/TradeUpOdds.h"

#include "game/data/CaseObject.h"
#include "game/data/RarityManager.h"
#include "game/rules/SkinDraw.h"

#include <map>
#include <stdexcept>
#include <string>

int TradeUpOdds::OutcomeAt(double r) const {
    if (outcomes.empty()) {
        throw std::out_of_range("a contract without outcomes cannot be drawn from");
    }
    double sum = 0;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        sum += outcomes[i].chance;
        // With chances 0.25 and 0.75, r = 0.25 gives position 0 and r = 0.3 gives position 1.
        if (sum >= r) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(outcomes.size()) - 1;
}

int TradeUpOdds::Draw(Engine::Random& random) const {
    // Tested before the random source is used, so a refused draw consumes no number from it.
    if (outcomes.empty()) {
        throw std::out_of_range("a contract without outcomes cannot be drawn from");
    }
    return OutcomeAt(random.Range(0, 1));
}

TradeUpOdds OddsOfContract(const CaseList& cases, const RarityManager& rarities,
                           std::span<const ContractCopy> copies) {
    TradeUpOdds odds;
    // The copies each case received, in case order.
    std::map<int, int> parts;
    for (const ContractCopy& copy : copies) {
        const Skin& skin = *cases[copy.caseIndex]->skins[copy.skinIndex];
        if (odds.rarity < 0) {
            odds.rarity = skin.rarityIndex;
        } else if (skin.rarityIndex != odds.rarity) {
            throw std::invalid_argument("a contract takes copies of one rarity, not " +
                                        rarities.GetRarityName(odds.rarity) + " and " +
                                        rarities.GetRarityName(skin.rarityIndex));
        }
        odds.givenWorth += skin.normalCurrencyWorth;
        ++parts[copy.caseIndex];
    }
    // Covers both no copies (rarity still -1) and the last rarity: in a table of 5, index 4 stops
    // here. givenWorth is already complete by then, while nextRarity stays -1.
    if (odds.rarity < 0 || odds.rarity + 1 >= rarities.raritys.Count()) {
        return odds;
    }
    odds.nextRarity = odds.rarity + 1;

    // Each case's skins of the next rarity with the draw's weights; cases without any drop out.
    struct CaseShare {
        int caseIndex = 0;
        int copies = 0;
        std::vector<int> skins;
        std::vector<double> weights;
        double total = 0;
    };
    std::vector<CaseShare> shares;
    int eligibleCopies = 0;
    SkinDraw draw;
    // The map iterates by ascending case index, which gives the outcomes their order. Prepare must
    // run before Weight for each case, since the one SkinDraw is reused.
    for (const auto& [caseIndex, count] : parts) {
        const CaseObject& given = *cases[caseIndex];
        draw.Prepare(given, rarities);
        CaseShare share{caseIndex, count, {}, {}, 0};
        for (int s = 0; s < given.skins.Count(); ++s) {
            if (given.skins[s]->rarityIndex == odds.nextRarity) {
                share.skins.push_back(s);
                share.weights.push_back(draw.Weight(s));
                share.total += draw.Weight(s);
            }
        }
        if (!share.skins.empty()) {
            eligibleCopies += count;
            shares.push_back(std::move(share));
        }
    }
    for (const CaseShare& share : shares) {
        // Of 10 copies, 6 and 3 from two cases and 1 from a case that dropped out, the parts are
        // 6/9 and 3/9. The divisor cannot be 0 here, because each share added its copies to it.
        const double part = static_cast<double>(share.copies) / eligibleCopies;
        for (std::size_t i = 0; i < share.skins.size(); ++i) {
            // Weights 3 and 1 give 0.75 and 0.25; two weights of 0 give 0.5 each instead of
            // dividing 0 by 0.
            const double within = share.total > 0 ? share.weights[i] / share.total
                                                  : 1.0 / static_cast<double>(share.skins.size());
            // A borrowed pointer: it does not keep the skin alive, so the outcomes must not
            // outlast the catalog's skins.
            const Skin* skin = cases[share.caseIndex]->skins[share.skins[i]].get();
            odds.outcomes.push_back({share.caseIndex, share.skins[i], skin, part * within});
            odds.expectedWorth += part * within * skin->normalCurrencyWorth;
        }
    }
    return odds;
}
