#pragma once

#include <span>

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
// Sells `count` owned copies of the skin, clamped to 0 and the owned count: the wallet gains
// their worth and the owned count drops. Then one save, and a sale in the statistics when any
// copy was sold. Returns the copies sold.
int SellCopies(int caseIndex, int skinIndex, int count);

} // namespace Economy
