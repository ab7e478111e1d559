/*
 * Counts the owned copies by walking the catalog and the case records side by side, pairing them
 * by index. A list of records that is too short throws instead of giving a partial count.
 */
#include "game/economy/InventoryManager.h"

#include "engine/core/Singleton.h"
#include "game/data/RequiredList.h"
#include "game/economy/CaseManager.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

Engine::WeakRef<InventoryManager> InventoryManager::instance;

void InventoryManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

int InventoryManager::CountSkins() {
    const CaseManager& cases = *CaseManager::instance;
    const CaseSaveDataList& records = RequiredList(cases.casesSaveData, "the case records");
    // Summed wide: an edited save's huge counts must read as a full inventory, not wrap around.
    std::int64_t sum = 0;
    for (int i = 0; i < cases.casesData.Count(); ++i) {
        const int skinCount = cases.casesData[i]->skins.Count();
        const CaseSaveData& record = RequiredRecord(records.at(i), "a case record");
        const SkinSaveDataList& skinRecords = RequiredList(record.skins, "the skin records");
        // Checked up front because the loop below indexes without a bounds check: 3 skins with 2
        // records throw. Surplus records are accepted but not counted.
        if (skinRecords.size() < static_cast<std::size_t>(skinCount)) {
            throw std::out_of_range("case record " + std::to_string(i) + " holds " +
                                    std::to_string(skinRecords.size()) + " skin records for " +
                                    std::to_string(skinCount) + " skins");
        }
        for (int j = 0; j < skinCount; ++j) {
            const int amount = RequiredRecord(skinRecords[j], "a skin record").amountOwned;
            if (amount >= 1) {
                sum += amount;
            }
        }
    }
    // Two counts of 2,000,000,000 sum to 4,000,000,000 and come back as 2,147,483,647.
    return static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
}
