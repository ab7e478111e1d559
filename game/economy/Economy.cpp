/*
 * Carries out openings, sales and trade-up contracts as changes of the wallet and the owned
 * counts. The settling steps share one sequence: look up or check everything named, change the
 * numbers, save, then record statistics if there is a StatsManager. Owned joins a catalog skin to
 * its record by the same two indices, so it needs the order that CaseManager gives both lists at
 * start-up. Paying and receiving are separate steps: ChargeOpenings takes the cost, and
 * SettleDrops later hands out what was drawn.
 */
#include "game/economy/Economy.h"

#include "game/data/RarityManager.h"
#include "engine/platform/Platform.h"
#include "game/data/RequiredList.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/economy/LocksManager.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/stats/StatsManager.h"

#include <algorithm>
#include <map>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Economy {

namespace {

// The catalog's skin and its owned-count record; throws std::out_of_range for indices that
// name no skin or no record.
struct OwnedSkin {
    // Both members are references: a write through `record` changes the stored count directly, and
    // an OwnedSkin must not outlive the lists it was taken from.
    const Skin& skin;
    SkinSaveData& record;
};

OwnedSkin Owned(int caseIndex, int skinIndex) {
    const CaseManager& cases = *CaseManager::instance;
    const Skin& skin = *cases.casesData[caseIndex]->skins[skinIndex];
    // The saved lists are checked with at() in their own right, because they may be shorter than
    // the catalog.
    const CaseSaveDataList& records = RequiredList(cases.casesSaveData, "the case records");
    const CaseSaveData& record =
        RequiredRecord(records.at(static_cast<std::size_t>(caseIndex)), "a case record");
    SkinSaveData& skinRecord = RequiredRecord(
        RequiredList(record.skins, "the skin records").at(static_cast<std::size_t>(skinIndex)),
        "a skin record");
    return {skin, skinRecord};
}

} // namespace

bool CanOpen(const CaseObject& caseObject, int count) {
    if (caseObject.skins.Count() == 0 || count < 1) {
        return false;
    }
    if (caseObject.free) {
        return true;
    }
    float wallet = CurrencyManager::instance->normalCurrency;
    // Subtracts step by step as ChargeOpenings does, so float rounding is the same in both; one
    // multiplied price could round differently. With 10 in the wallet and a cost of 4, three
    // openings leave 6, then 2, and the third fails because 2 < 4.
    for (int i = 0; i < count; ++i) {
        if (wallet < caseObject.normalCurrencyOpenCost) {
            return false;
        }
        wallet -= caseObject.normalCurrencyOpenCost;
    }
    return true;
}

// Does not test the balance: callers ask CanOpen first, or the wallet can go below zero.
void ChargeOpenings(int caseIndex, int count) {
    const CaseObject& opened = *CaseManager::instance->casesData[caseIndex];
    if (opened.free) {
        return;
    }
    float& wallet = CurrencyManager::instance->normalCurrency;
    for (int i = 0; i < count; ++i) {
        wallet -= opened.normalCurrencyOpenCost;
    }
}

int OpeningsLeftToday() {
    const int limit = PreferencesManager::DailyLimit();
    const StatsManager* stats = StatsManager::instance.Get();
    if (limit <= 0 || stats == nullptr) {
        return std::numeric_limits<int>::max();
    }
    // The first ten characters of the local time are the date, by which OpeningsOn counts.
    const std::string today = stats->GetPlatform().clock->LocalTime().substr(0, 10);
    // The count can exceed a limit that was lowered during the day: limit 5 with 7 openings gives
    // -2, returned as 0.
    return std::max(limit - stats->OpeningsOn(today), 0);
}

// Owning 103 copies with a capacity of 100 gives -3, returned as 0.
int RoomLeft() {
    return std::max(InventoryManager::instance->inventoryMaxSize - InventoryManager::CountSkins(),
                    0);
}

void SettleDrops(std::span<const Drop> drops) {
    std::vector<OwnedSkin> owned;
    owned.reserve(drops.size());
    // Looking up all drops in a pass of their own means that a bad index in the last one throws
    // while the wallet and counts are still untouched.
    for (const Drop& drop : drops) {
        owned.push_back(Owned(drop.caseIndex, drop.skinIndex));
    }
    float& wallet = CurrencyManager::instance->normalCurrency;
    std::vector<StatsManager::Opening> openings;
    openings.reserve(drops.size());
    for (std::size_t i = 0; i < drops.size(); ++i) {
        if (drops[i].sold) {
            wallet += owned[i].skin.normalCurrencyWorth;
        } else {
            // Drops of the same skin refer to the same record, so two kept copies raise its count
            // by 2.
            owned[i].record.amountOwned += 1;
        }
        openings.push_back({drops[i].caseIndex, drops[i].skinIndex, drops[i].sold});
    }
    // One save after the loop covers all drops, and it comes before the statistics: if it throws,
    // no openings are recorded.
    SaveLoadManager::instance->Save();
    if (StatsManager* stats = StatsManager::instance.Get()) {
        stats->RecordOpenings(CaseManager::instance->casesData, openings);
    }
}

void SettleDrop(const Drop& drop) {
    SettleDrops({&drop, 1});
}

int SellMany(std::span<const Sale> sales) {
    std::vector<OwnedSkin> owned;
    owned.reserve(sales.size());
    for (const Sale& sale : sales) {
        owned.push_back(Owned(sale.caseIndex, sale.skinIndex));
    }
    int sold = 0;
    float earned = 0;
    for (std::size_t i = 0; i < sales.size(); ++i) {
        // The inner max keeps the upper bound from falling below 0, which std::clamp does not
        // allow. The count is read anew for each sale, so two sales of 2 copies from 3 owned sell
        // 2 and then 1.
        const int count = std::clamp(sales[i].count, 0, std::max(owned[i].record.amountOwned, 0));
        earned += owned[i].skin.normalCurrencyWorth * static_cast<float>(count);
        owned[i].record.amountOwned -= count;
        sold += count;
    }
    CurrencyManager::instance->normalCurrency += earned;
    SaveLoadManager::instance->Save();
    if (StatsManager* stats = StatsManager::instance.Get(); stats != nullptr && sold > 0) {
        stats->RecordSale(earned);
    }
    return sold;
}

int SellCopies(int caseIndex, int skinIndex, int count) {
    const Sale sale{caseIndex, skinIndex, count};
    return SellMany({&sale, 1});
}

double OwnedWorth() {
    const CaseList& cases = CaseManager::instance->casesData;
    double worth = 0;
    for (int i = 0; i < cases.Count(); ++i) {
        for (int j = 0; j < cases[i]->skins.Count(); ++j) {
            const OwnedSkin owned = Owned(i, j);
            // Widened to double before multiplying, so a sum over the whole catalog loses less to
            // rounding than a float would.
            worth += static_cast<double>(owned.skin.normalCurrencyWorth) *
                     std::max(owned.record.amountOwned, 0);
        }
    }
    return worth;
}

Duplicates FindDuplicates() {
    const CaseList& cases = CaseManager::instance->casesData;
    Duplicates found;
    for (int i = 0; i < cases.Count(); ++i) {
        for (int j = 0; j < cases[i]->skins.Count(); ++j) {
            const OwnedSkin owned = Owned(i, j);
            if (owned.record.amountOwned > 1 && !LocksManager::Locked(i, j)) {
                // Four owned copies give a sale of 3. The list holds only for the counts it was
                // made from: SellMany clamps to what is owned, so if copies are sold in between,
                // it could take the last one too.
                const int extra = owned.record.amountOwned - 1;
                found.sales.push_back({i, j, extra});
                found.copies += extra;
                found.worth += static_cast<double>(owned.skin.normalCurrencyWorth) * extra;
            }
        }
    }
    return found;
}

int SellDuplicates() {
    return SellMany(FindDuplicates().sales);
}

bool CanSign(std::span<const ContractCopy> copies) {
    if (copies.size() != static_cast<std::size_t>(contractSize)) {
        return false;
    }
    const CaseList& cases = CaseManager::instance->casesData;
    std::map<std::pair<int, int>, int> picked;
    // -1 stands for no copy seen yet; the first copy sets the rarity that the others must share.
    int rarity = -1;
    for (const ContractCopy& copy : copies) {
        // Indices that name nothing make the contract unsignable here instead of throwing, and the
        // test has to precede the lookup below.
        if (copy.caseIndex < 0 || copy.caseIndex >= cases.Count() || copy.skinIndex < 0 ||
            copy.skinIndex >= cases[copy.caseIndex]->skins.Count()) {
            return false;
        }
        const int each = cases[copy.caseIndex]->skins[copy.skinIndex]->rarityIndex;
        if (rarity >= 0 && each != rarity) {
            return false;
        }
        rarity = each;
        ++picked[{copy.caseIndex, copy.skinIndex}];
    }
    // Compares totals per skin, not copy by copy: a skin picked three times but owned twice fails
    // because 2 < 3.
    for (const auto& [skin, count] : picked) {
        if (LocksManager::Locked(skin.first, skin.second) ||
            Owned(skin.first, skin.second).record.amountOwned < count) {
            return false;
        }
    }
    // The odds come last, worked out from copies whose indices and rarity have already been
    // checked.
    return OddsOfContract(cases, *RarityManager::instance, copies).HasOutcome();
}

ContractOutcome SignContract(std::span<const ContractCopy> copies, Engine::Random& random) {
    if (!CanSign(copies)) {
        throw std::invalid_argument("these copies do not make a contract that can be signed");
    }
    const CaseList& cases = CaseManager::instance->casesData;
    const TradeUpOdds odds = OddsOfContract(cases, *RarityManager::instance, copies);
    // Copied out of the odds and drawn before any count changes.
    const ContractOutcome outcome = odds.outcomes[static_cast<std::size_t>(odds.Draw(random))];
    std::vector<float> given;
    given.reserve(copies.size());
    for (const ContractCopy& copy : copies) {
        OwnedSkin owned = Owned(copy.caseIndex, copy.skinIndex);
        // CanSign has compared the owned count with the number of picks, so repeated picks of one
        // skin cannot take it below 0. A whole contract takes ten copies and adds one.
        owned.record.amountOwned -= 1;
        given.push_back(owned.skin.normalCurrencyWorth);
    }
    Owned(outcome.caseIndex, outcome.skinIndex).record.amountOwned += 1;
    SaveLoadManager::instance->Save();
    if (StatsManager* stats = StatsManager::instance.Get()) {
        stats->RecordContract(given, outcome.skin->normalCurrencyWorth);
    }
    return outcome;
}

} // namespace Economy
