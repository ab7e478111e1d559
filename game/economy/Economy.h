#pragma once

#include "engine/core/Random.h"
#include "game/rules/TradeUpOdds.h"

#include <span>
#include <vector>

struct CaseObject;

// The economy's steps: every change of the wallet and of the owned counts goes through one of
// them. A step that settles something saves once and records its statistics once (when the
// scene keeps statistics: StatsManager::instance); a step that only charges does neither, as the
// opening it pays for is recorded when its drop is settled. They reach the managers through
// their instance slots (CurrencyManager, CaseManager, InventoryManager, SaveLoadManager) and
// throw Engine::MissingReference when one is missing. Cases and skins are named by their
// indices in the registry's catalog; an index that names nothing throws std::out_of_range
// before anything is changed.
namespace Economy {

// A skin drawn from a case, and whether the player sells it or keeps it.
struct Drop {
    int caseIndex = 0;
    int skinIndex = 0;
    bool sold = false;
};

// Whether `count` openings of the case, one after another, can each be paid for from the
// wallet as it stands: always for a free case, never for a case without skins (nothing can be
// won from it) or a count below 1.
bool CanOpen(const CaseObject& caseObject, int count);
// Takes the cost of `count` openings of case `caseIndex` from the wallet, one opening's cost at
// a time as single openings would (nothing for a free case). Neither saves nor records.
void ChargeOpenings(int caseIndex, int count);
// The openings the player's daily limit still allows today (the platform clock's local date),
// counted from the drop log: std::numeric_limits<int>::max() when no limit is set (or the scene
// keeps no statistics), 0 once the limit is reached.
int OpeningsLeftToday();

// The copies the inventory can still take before it is full (0 when it is full or over).
int RoomLeft();

// Applies the drops in their order: a sold drop adds its skin's worth to the wallet, a kept one
// adds one owned copy (the inventory's capacity is the caller's to respect). Then one save and
// one statistics write that records each drop as one opening, sold or kept, with the drops
// appended to the drop log in one write.
void SettleDrops(std::span<const Drop> drops);
// SettleDrops of the one drop.
void SettleDrop(const Drop& drop);

// Copies of one skin to sell.
struct Sale {
    int caseIndex = 0;
    int skinIndex = 0;
    int count = 0;
};
// Sells each sale's copies, clamped to 0 and the owned count: the wallet gains their worth and
// the owned counts drop. Then one save, and one sale in the statistics when any copy was sold.
// Returns the copies sold.
int SellMany(std::span<const Sale> sales);
// SellMany of the one sale.
int SellCopies(int caseIndex, int skinIndex, int count);

// The worth of every owned copy (a count below 0 counts as none).
double OwnedWorth();

// Every copy beyond the first of each owned skin, locked skins left out (LocksManager), in the
// catalog's order, with their count and worth.
struct Duplicates {
    std::vector<Sale> sales;
    int copies = 0;
    double worth = 0;
};
Duplicates FindDuplicates();
// Sells what FindDuplicates finds, with one save. Returns the copies sold.
int SellDuplicates();

// A trade-up contract takes this many copies of one rarity.
inline constexpr int contractSize = 10;
// Whether the copies make a contract that can be signed: contractSize copies of one rarity but
// the last, of skins that are not locked and are owned at least as many times as they are
// picked, with at least one outcome.
bool CanSign(std::span<const ContractCopy> copies);
// Signs the contract: draws its outcome from `random` by the contract's odds, takes the copies
// out of the inventory and adds one copy of the skin drawn. Then one save and the contract in
// the statistics. Returns the outcome. Throws std::invalid_argument, before anything changes,
// when CanSign is false.
ContractOutcome SignContract(std::span<const ContractCopy> copies, Engine::Random& random);

} // namespace Economy
