/*
 * Folds each opening, sale and contract into running figures that StatsManager saves and reloads.
 * An opening goes through the case counts, the money totals, the best drop, the rarity tallies and
 * the history in one call. Money is rounded to the cent at each addition so that binary fractions
 * don't pile up, while the expected wins stay unrounded. Entries are found by linear search, and a
 * name not met before adds one at the end.
 */
#include "game/stats/Statistics.h"

#include "game/rules/Money.h"

#include <algorithm>
#include <limits>

namespace {

// The pointer leads into the list itself, so it holds only until the list grows; null when no
// entry has the name.
template <class List, class Key> auto* Named(List& list, const std::string& name, Key key) {
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const auto& entry) { return entry.*key == name; });
    return found == list.end() ? nullptr : &*found;
}

// The tally of that place and name; else one of that name from an older file, which takes the
// place.
template <class List> auto* TallyIn(List& rarities, int index, const std::string& name) {
    auto matches = [&](int at) {
        return std::find_if(rarities.begin(), rarities.end(), [&](const RarityTally& tally) {
            return tally.rarityIndex == at && tally.rarityName == name;
        });
    };
    auto found = matches(index);
    if (found == rarities.end()) {
        // A tally {"Rare", -1} answers for "Rare" at place 2. TallyFor then stamps it with 2, so
        // "Rare" at place 5 later gets a tally of its own.
        found = matches(-1);
    }
    return found == rarities.end() ? nullptr : &*found;
}

RarityTally& TallyFor(std::vector<RarityTally>& rarities, int index, const std::string& name) {
    if (RarityTally* tally = TallyIn(rarities, index, name)) {
        tally->rarityIndex = index;
        return *tally;
    }
    return rarities.emplace_back(RarityTally{name, index, 0, 0});
}

} // namespace

std::int64_t Statistics::Openings() const {
    // Held at the largest count rather than wrapping round.
    std::int64_t total = 0;
    for (const CaseOpenings& entry : cases) {
        // Compares with the room left before adding, since signed overflow is undefined: with 3
        // left, an entry of 5 gives the maximum. This relies on counts never being negative.
        total = entry.openings > std::numeric_limits<std::int64_t>::max() - total
                    ? std::numeric_limits<std::int64_t>::max()
                    : total + entry.openings;
    }
    return total;
}

std::int64_t Statistics::OpeningsOf(const std::string& caseName) const {
    const CaseOpenings* entry = Named(cases, caseName, &CaseOpenings::caseName);
    return entry ? entry->openings : 0;
}

const RarityTally* Statistics::TallyOf(int rarityIndex, const std::string& rarityName) const {
    return TallyIn(rarities, rarityIndex, rarityName);
}

void Statistics::RecordOpening(const DropRecord& drop, int rarityIndex, double cost,
                               const std::vector<RarityChance>& odds) {
    if (CaseOpenings* entry = Named(cases, drop.caseName, &CaseOpenings::caseName)) {
        ++entry->openings;
    } else {
        cases.push_back({drop.caseName, 1});
    }
    spent = Money::ToCent(spent + cost);
    won = Money::ToCent(won + drop.worth);
    // A sold drop counts in both won and sales; Balance leaves sales out, so its worth isn't
    // counted twice.
    if (drop.sold) {
        sales = Money::ToCent(sales + drop.worth);
    }
    // The first of equal worths stays the best: it was won first.
    if (!best || drop.worth > best->worth) {
        best = drop;
    }
    // Ten openings with a chance of 0.25 bring expected to 2.5, whatever was drawn.
    for (const RarityChance& chance : odds) {
        TallyFor(rarities, chance.rarityIndex, chance.rarityName).expected += chance.chance;
    }
    ++TallyFor(rarities, rarityIndex, drop.rarityName).won;
    history.insert(history.begin(), drop);
    // StatsFromJson refuses a longer history, so the oldest drop is cut from the end here.
    if (history.size() > historyLength) {
        history.resize(historyLength);
    }
}

void Statistics::RecordSale(double amount) {
    sales = Money::ToCent(sales + amount);
}

void Statistics::RecordContract(double given, double received) {
    ++contracts;
    contractsGiven = Money::ToCent(contractsGiven + given);
    contractsReceived = Money::ToCent(contractsReceived + received);
}

double Statistics::Balance() const {
    return Money::ToCent(won - spent);
}
