#include "game/economy/Economy.h"

#include "engine/platform/Platform.h"
#include "game/data/RequiredList.h"
#include "game/economy/CaseManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/InventoryManager.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/stats/StatsManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace Economy {

namespace {

// The catalog's skin and its owned-count record; throws std::out_of_range for indices that
// name no skin or no record.
struct OwnedSkin {
    const Skin& skin;
    SkinSaveData& record;
};

OwnedSkin Owned(int caseIndex, int skinIndex) {
    const CaseManager& cases = *CaseManager::instance;
    const Skin& skin = *cases.casesData[caseIndex]->skins[skinIndex];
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
    for (int i = 0; i < count; ++i) {
        if (wallet < caseObject.normalCurrencyOpenCost) {
            return false;
        }
        wallet -= caseObject.normalCurrencyOpenCost;
    }
    return true;
}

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
    const std::string today = stats->GetPlatform().clock->LocalTime().substr(0, 10);
    return std::max(limit - stats->OpeningsOn(today), 0);
}

int RoomLeft() {
    return std::max(InventoryManager::instance->inventoryMaxSize - InventoryManager::CountSkins(),
                    0);
}

void SettleDrops(std::span<const Drop> drops) {
    std::vector<OwnedSkin> owned;
    owned.reserve(drops.size());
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
            owned[i].record.amountOwned += 1;
        }
        openings.push_back({drops[i].caseIndex, drops[i].skinIndex, drops[i].sold});
    }
    SaveLoadManager::instance->Save();
    if (StatsManager* stats = StatsManager::instance.Get()) {
        stats->RecordOpenings(CaseManager::instance->casesData, openings);
    }
}

void SettleDrop(const Drop& drop) {
    SettleDrops({&drop, 1});
}

int SellCopies(int caseIndex, int skinIndex, int count) {
    const OwnedSkin owned = Owned(caseIndex, skinIndex);
    const int sold = std::clamp(count, 0, std::max(owned.record.amountOwned, 0));
    const float earned = owned.skin.normalCurrencyWorth * static_cast<float>(sold);
    CurrencyManager::instance->normalCurrency += earned;
    owned.record.amountOwned -= sold;
    SaveLoadManager::instance->Save();
    if (StatsManager* stats = StatsManager::instance.Get(); stats != nullptr && sold > 0) {
        stats->RecordSale(earned);
    }
    return sold;
}

} // namespace Economy
