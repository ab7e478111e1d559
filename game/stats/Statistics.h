#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One skin won: where it came from, what it was and whether the player sold it at once.
struct DropRecord {
    std::string caseName;
    std::string skinName;
    std::string rarityName;
    double worth = 0;
    bool sold = false;

    friend bool operator==(const DropRecord&, const DropRecord&) = default;
};

struct CaseOpenings {
    std::string caseName;
    std::int64_t openings = 0;

    friend bool operator==(const CaseOpenings&, const CaseOpenings&) = default;
};

// How often a rarity came out, beside how often the odds of the openings made said it would.
// A rarity goes by its place in the catalog's list and its name, so that rarities of one name
// keep figures of their own.
struct RarityTally {
    std::string rarityName;
    // -1 in a file of an older build, which went by name alone: the first opening of a rarity of
    // that name gives it its place.
    int rarityIndex = -1;
    std::int64_t won = 0;
    double expected = 0;

    friend bool operator==(const RarityTally&, const RarityTally&) = default;
};

// A rarity's chance in one opening.
struct RarityChance {
    int rarityIndex = 0;
    std::string rarityName;
    double chance = 0;
};

// What the player has opened, won and sold across runs. Cases go by name, so their figures
// survive a catalog that reorders or drops them; rarities by place and name.
struct Statistics {
    static constexpr std::size_t historyLength = 50;

    // First opened first.
    std::vector<CaseOpenings> cases;
    // The money totals, each kept to the cent as it grows.
    double spent = 0;
    double won = 0;
    // From the result screen and from the inventory.
    double sales = 0;
    std::optional<DropRecord> best;
    // First met first.
    std::vector<RarityTally> rarities;
    // Newest first, at most historyLength.
    std::vector<DropRecord> history;
    // Trade-up contracts signed, the worth of the copies they took and of the skins they gave.
    std::int64_t contracts = 0;
    double contractsGiven = 0;
    double contractsReceived = 0;

    std::int64_t Openings() const;
    // Won less spent, to the cent.
    double Balance() const;
    // The openings of the case of that name (0 when it was never opened).
    std::int64_t OpeningsOf(const std::string& caseName) const;
    // The tally of the rarity at that place with that name, if it was ever drawn or expected.
    const RarityTally* TallyOf(int rarityIndex, const std::string& rarityName) const;

    // One opening that cost `cost` and gave `drop`, of the rarity at `rarityIndex`, with the
    // chance of each rarity it could give.
    void RecordOpening(const DropRecord& drop, int rarityIndex, double cost,
                       const std::vector<RarityChance>& odds);
    // Copies sold from the inventory.
    void RecordSale(double amount);
    // A contract that took copies worth `given` and gave a skin worth `received`.
    void RecordContract(double given, double received);

    friend bool operator==(const Statistics&, const Statistics&) = default;
};
