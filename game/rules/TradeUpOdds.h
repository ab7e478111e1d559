#pragma once

#include "engine/core/Random.h"
#include "game/data/CaseList.h"

#include <span>
#include <vector>

class RarityManager;
struct Skin;

// One owned copy put into a trade-up contract, named by its case and skin indices in the
// registry's catalog.
struct ContractCopy {
    int caseIndex = 0;
    int skinIndex = 0;

    friend bool operator==(const ContractCopy&, const ContractCopy&) = default;
};

// A skin a contract can give, with its chance.
struct ContractOutcome {
    int caseIndex = 0;
    int skinIndex = 0;
    const Skin* skin = nullptr;
    double chance = 0;
};

// What a contract of some copies, all of one rarity, can give: one skin of the next rarity of
// the table. Each copy gives its case an equal part of the chance; within a case the skins of the
// next rarity share that part by the weights the case's draw gives them (equally when those are
// all 0). The parts of cases without a skin of the next rarity go to the other cases in
// proportion to theirs.
struct TradeUpOdds {
    // The picked copies' rarity and the rarity given; nextRarity is -1 when the copies' rarity is
    // the last of the table (or no copy is picked).
    int rarity = -1;
    int nextRarity = -1;
    // By case index, then skin index; chances add up to 1 when there is any.
    std::vector<ContractOutcome> outcomes;
    // The worth of the copies given up, and the sum of chance × worth of the outcomes.
    double givenWorth = 0;
    double expectedWorth = 0;

    bool HasOutcome() const { return !outcomes.empty(); }
    // The position in `outcomes` that a uniform r in [0, 1] gives: the first whose running sum
    // reaches r, else the last one (rounding can leave the sum just below 1). Throws
    // std::out_of_range when there is no outcome.
    int OutcomeAt(double r) const;
    // One draw with the game's random source.
    int Draw(Engine::Random& random) const;
};

// The odds of a contract of `copies`, which must name skins of `cases` (std::out_of_range
// otherwise) of one rarity of `rarities` (std::invalid_argument otherwise).
TradeUpOdds OddsOfContract(const CaseList& cases, const RarityManager& rarities,
                           std::span<const ContractCopy> copies);
