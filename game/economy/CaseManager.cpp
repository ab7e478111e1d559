/*
 * Derives an identifier for each case and skin from its name, then puts the catalog and the
 * owned-count records into the same order by identifier, so that one pair of indices finds both a
 * skin and its count. OnStart leads through SetData, which assigns the identifiers before sorting
 * because the sort reads them. The sort runs once, so records have to be loaded before it; a list
 * loaded later stays in the order it came in. The generating and checking methods assign the
 * identifiers themselves and so do not depend on OnStart.
 */
#include "game/economy/CaseManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/StableOrder.h"
#include "engine/platform/Platform.h"
#include "game/data/IdentifierOccurrences.h"
#include "game/data/RequiredList.h"
#include "game/data/TextOrder.h"
#include "game/data/UniqueString.h"
#include "game/save/SaveData.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

using Brackenfold::UniqueString::UniqueString;

Engine::WeakRef<CaseManager> CaseManager::instance;

void CaseManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void CaseManager::OnStart() {
    SetData(GetPlatform().culture);
}

// A second call does nothing, even with another culture. The flag is set last, so a sort that
// throws leaves it false and a later call starts again.
void CaseManager::SetData(const Engine::Text::Culture& culture) {
    if (dataSet) {
        return;
    }
    SetCasesUniqueID();
    SortCases(culture);
    dataSet = true;
}

// Overwrites the identifiers in place and leaves the order alone, so it can run before or after
// the sort.
void CaseManager::SetCasesUniqueID() {
    for (const auto& caseObject : casesData) {
        caseObject->uniqueID = UniqueString::EncodeString(caseObject->caseName);
        for (const auto& skin : caseObject->skins) {
            skin->uniqueID = UniqueString::EncodeString(skin->skinName);
        }
    }
}

namespace {

// The positions of `items` in the stable culture-aware order of textOf(item), first to last.
template <class T, class TextOf>
std::vector<std::size_t> StableTextOrder(const std::vector<T>& items,
                                         const Engine::Text::Culture& culture, TextOf&& textOf) {
    // Texts that compare as equal yield false both ways round, so such items keep the order they
    // had.
    return Engine::StableOrder(items.size(), [&](std::size_t a, std::size_t b) {
        return Engine::Text::CompareText(textOf(items[a]), textOf(items[b]), culture) < 0;
    });
}

// Whether `records`, in the order the skins had before `order` sorted them, hold the skins'
// identifiers one for one: then `order` sorts the records as comparing them would.
bool SameIdentifiers(const SkinSaveDataList& records, const SkinList& sorted,
                     const std::vector<std::size_t>& order) {
    if (records.size() != order.size() || sorted.Count() != static_cast<int>(order.size())) {
        return false;
    }
    // With order {2, 0, 1} the first sorted skin stood at position 2 before, so records[2] has to
    // carry the identifier of sorted[0], records[0] that of sorted[1] and records[1] that of
    // sorted[2].
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::shared_ptr<SkinSaveData>& record = records[order[i]];
        // A null record counts as a mismatch, which sends SortCases to its comparing sort.
        if (!record || record->uniqueID != sorted[static_cast<int>(i)]->uniqueID) {
            return false;
        }
    }
    return true;
}

} // namespace

void CaseManager::SortCases(const Engine::Text::Culture& culture) {
    std::vector<std::shared_ptr<CaseObject>> cases = casesData.ToArray();
    StableSortByText(cases, culture, [](const auto& caseObject) -> const std::string& {
        return caseObject->uniqueID;
    });
    casesData.CopyFrom(cases);

    // Each case's order of skins, kept: a case record made from the catalog lists its skin
    // records in the catalog's order, so the same order sorts them without comparing again.
    std::vector<std::vector<std::size_t>> skinOrders(static_cast<std::size_t>(casesData.Count()));
    // The orders are stored by the case's position after sorting, so this loop has to follow the
    // sort of the cases.
    for (int i = 0; i < casesData.Count(); ++i) {
        SkinList& skins = casesData[i]->skins;
        const std::vector<std::shared_ptr<Skin>> unsorted = skins.ToArray();
        std::vector<std::size_t>& order = skinOrders[static_cast<std::size_t>(i)];
        order = StableTextOrder(unsorted, culture, [](const auto& skin) -> const std::string& {
            return skin->uniqueID;
        });
        std::vector<std::shared_ptr<Skin>> sortedSkins;
        sortedSkins.reserve(order.size());
        for (std::size_t position : order) {
            sortedSkins.push_back(unsorted[position]);
        }
        skins.CopyFrom(sortedSkins);
    }

    // New lists of the same records; the mirror keeps the list it held until the next GetSaveData.
    auto records =
        std::make_shared<CaseSaveDataList>(RequiredList(casesSaveData, "the case records"));
    StableSortByText(*records, culture, [](const auto& record) -> const std::string& {
        return RequiredRecord(record, "a case record").uniqueID;
    });
    casesSaveData = records;

    // Runs over the records, which may be more or fewer than the cases. The size test in `paired`
    // comes first so that a surplus record never indexes past the end of the catalog.
    for (std::size_t i = 0; i < casesSaveData->size(); ++i) {
        CaseSaveData& record = RequiredRecord((*casesSaveData)[i], "a case record");
        const SkinSaveDataList& list =
            RequiredList(record.skins, "the skin records of a case record");
        auto skinRecords = std::make_shared<SkinSaveDataList>();
        // Records and cases sort by the same identifiers, so a record usually pairs with the
        // case at its own position.
        const bool paired =
            i < skinOrders.size() && casesData[static_cast<int>(i)]->uniqueID == record.uniqueID;
        if (paired && SameIdentifiers(list, casesData[static_cast<int>(i)]->skins, skinOrders[i])) {
            skinRecords->reserve(list.size());
            for (std::size_t position : skinOrders[i]) {
                skinRecords->push_back(list[position]);
            }
        } else {
            *skinRecords = list;
            // Records that do not match the catalog's skins are sorted by their own identifiers;
            // none is dropped or added here.
            StableSortByText(*skinRecords, culture,
                             [](const auto& skinRecord) -> const std::string& {
                                 return RequiredRecord(skinRecord, "a skin record").uniqueID;
                             });
        }
        // The record object itself is shared, so a mirror that holds the same record sees its
        // sorted skins at once, although its list of cases keeps the old order.
        record.skins = skinRecords;
    }
}

// Returns new records without storing them: casesSaveData and the mirror stay as they are.
CaseManager::ClassSaveData CaseManager::DefaultSaveData() {
    SetCasesUniqueID();
    return ClassSaveData{GenerateCasesSaveData()};
}

// Lists the records in the order the catalog has at the time of the call, which before SetData is
// its unsorted one. SortCases relies on this matching order for its shortcut.
std::shared_ptr<CaseSaveDataList> CaseManager::GenerateCasesSaveData() {
    SetCasesUniqueID();
    auto records = std::make_shared<CaseSaveDataList>();
    records->reserve(casesData.Count());
    for (const auto& caseObject : casesData) {
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = caseObject->uniqueID;
        // The skin records are made up front, one for each skin, so the loop below only fills in
        // identifiers by index.
        record->skins =
            std::make_shared<SkinSaveDataList>(MakeSkinRecords(caseObject->skins.Count()));
        for (int j = 0; j < caseObject->skins.Count(); ++j) {
            (*record->skins)[j]->uniqueID = caseObject->skins[j]->uniqueID;
        }
        records->push_back(std::move(record));
    }
    return records;
}

// Looks records up by identifier and not by position, so a list in another order still fits.
bool CaseManager::RecordsFitCatalog(const CaseSaveDataList& records) {
    SetCasesUniqueID();
    // Lookups alone would accept a list that lacks some cases, since they only ask about the
    // records present; equal sizes rule that out. The skin records are checked in the same way
    // below.
    if (records.size() != static_cast<std::size_t>(casesData.Count())) {
        return false;
    }
    IdentifierOccurrences<CaseObject> cases;
    for (const auto& caseObject : casesData) {
        cases.Add(*caseObject);
    }
    for (const auto& record : records) {
        const CaseSaveData& caseRecord = RequiredRecord(record, "a case record");
        const CaseObject* caseObject = cases.Next(caseRecord.uniqueID);
        if (caseObject == nullptr) {
            return false;
        }
        const SkinSaveDataList& skinRecords =
            RequiredList(caseRecord.skins, "the skin records of a case record");
        if (skinRecords.size() != static_cast<std::size_t>(caseObject->skins.Count())) {
            return false;
        }
        // A new lookup for each case matches a skin record only against the skins of its own case.
        IdentifierOccurrences<Skin> skins;
        for (const auto& skin : caseObject->skins) {
            skins.Add(*skin);
        }
        for (const auto& skinRecord : skinRecords) {
            if (skins.Next(RequiredRecord(skinRecord, "a skin record").uniqueID) == nullptr) {
                return false;
            }
        }
    }
    return true;
}

// Brings the mirror up to date first. The returned copy shares the record list, so later changes
// to the counts show through it.
CaseManager::ClassSaveData CaseManager::GetSaveData() {
    classSaveData.casesSaveData = casesSaveData;
    return classSaveData;
}

// Afterwards the mirror, casesSaveData and the given save data share one list; SortCases later
// gives casesSaveData a list of its own.
void CaseManager::LoadSaveData(const SaveData& saveData) {
    classSaveData = saveData.caseManagerSaveData;
    casesSaveData = classSaveData.casesSaveData;
}
