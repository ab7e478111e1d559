/*
 * Gives the catalog's cases and skins their identifiers, keeps catalog and save records in the
 * same order, and creates, checks and exchanges those records. OnStart triggers the one-time setup
 * in SetData, which encodes the identifiers and then sorts both sides by them. The sort works on
 * the records held at that moment, so saved data has to be loaded before it; records loaded later
 * are not sorted by this class.
 */
#include "game/data/CaseManager.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "game/data/IdentifierOccurrences.h"
#include "game/data/RequiredList.h"
#include "game/data/TextOrder.h"
#include "game/data/UniqueString.h"
#include "game/save/SaveData.h"

using Brackenfold::UniqueString::UniqueString;

Engine::WeakRef<CaseManager> CaseManager::instance;

void CaseManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void CaseManager::OnStart() {
    SetData(GetPlatform().culture);
}

// Runs once: a later call does nothing, even with another culture. The flag is set last, so a call
// that throws midway leaves the setup to be done again.
void CaseManager::SetData(const Engine::Text::Culture& culture) {
    if (dataSet) {
        return;
    }
    SetCasesUniqueID();
    SortCases(culture);
    dataSet = true;
}

// Always encodes from the names and never from an earlier identifier, so it can be repeated, and
// the methods below call it without relying on OnStart.
void CaseManager::SetCasesUniqueID() {
    for (const auto& caseObject : casesData) {
        caseObject->uniqueID = UniqueString::EncodeString(caseObject->caseName);
        for (const auto& skin : caseObject->skins) {
            skin->uniqueID = UniqueString::EncodeString(skin->skinName);
        }
    }
}

// Sorts cases, skins and both levels of records by the same key and culture, so that equal
// positions match. The sort must be stable because names may repeat: X, A, X becomes A, first X,
// second X on both sides, which keeps each repeated case with its own record.
void CaseManager::SortCases(const Engine::Text::Culture& culture) {
    std::vector<std::shared_ptr<CaseObject>> cases = casesData.ToArray();
    StableSortByText(cases, culture, [](const auto& caseObject) -> const std::string& {
        return caseObject->uniqueID;
    });
    // The sort worked on a copy of the list, so the result is written back. Only pointers move;
    // the case objects stay the same.
    casesData.CopyFrom(cases);

    for (int i = 0; i < casesData.Count(); ++i) {
        SkinList& skins = casesData[i]->skins;
        std::vector<std::shared_ptr<Skin>> sortedSkins = skins.ToArray();
        StableSortByText(sortedSkins, culture,
                         [](const auto& skin) -> const std::string& { return skin->uniqueID; });
        skins.CopyFrom(sortedSkins);
    }

    // New lists of the same records; the mirror keeps the list it held until the next GetSaveData.
    auto records =
        std::make_shared<CaseSaveDataList>(RequiredList(casesSaveData, "the case records"));
    StableSortByText(*records, culture, [](const auto& record) -> const std::string& {
        return RequiredRecord(record, "a case record").uniqueID;
    });
    casesSaveData = records;

    for (const auto& record : *casesSaveData) {
        auto skinRecords = std::make_shared<SkinSaveDataList>(
            RequiredList(record->skins, "the skin records of a case record"));
        StableSortByText(*skinRecords, culture, [](const auto& skinRecord) -> const std::string& {
            return RequiredRecord(skinRecord, "a skin record").uniqueID;
        });
        // The record objects are shared with the earlier list, so this new skin list is visible
        // through the mirror at once, unlike the new order of the cases.
        record->skins = skinRecords;
    }
}

// Only returns the new data. The records in use stay as they are until LoadSaveData is called.
CaseManager::ClassSaveData CaseManager::DefaultSaveData() {
    SetCasesUniqueID();
    return ClassSaveData{GenerateCasesSaveData()};
}

// Follows the catalog's current order, which is the authored one until SortCases has run.
std::shared_ptr<CaseSaveDataList> CaseManager::GenerateCasesSaveData() {
    SetCasesUniqueID();
    auto records = std::make_shared<CaseSaveDataList>();
    records->reserve(casesData.Count());
    for (const auto& caseObject : casesData) {
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = caseObject->uniqueID;
        record->skins =
            std::make_shared<SkinSaveDataList>(MakeSkinRecords(caseObject->skins.Count()));
        // The list was made with one record per skin, so position j is valid on both sides.
        for (int j = 0; j < caseObject->skins.Count(); ++j) {
            (*record->skins)[j]->uniqueID = caseObject->skins[j]->uniqueID;
        }
        records->push_back(std::move(record));
    }
    return records;
}

// Compares by identifier and count, not by position, so records B, A fit a catalog A, B. The count
// is tested first because looking up each record would not notice a case that has no record.
bool CaseManager::RecordsFitCatalog(const CaseSaveDataList& records) {
    SetCasesUniqueID();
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
        // Built anew for each case, so a skin of another case cannot stand in for a missing one.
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

// Brings the mirror up to date before returning it. The result shares the record list, so later
// changes to the records show in it too.
CaseManager::ClassSaveData CaseManager::GetSaveData() {
    classSaveData.casesSaveData = casesSaveData;
    return classSaveData;
}

// Takes over the list by pointer and in the order it has. SortCases replaces it with a sorted list
// when SetData first runs.
void CaseManager::LoadSaveData(const SaveData& saveData) {
    classSaveData = saveData.caseManagerSaveData;
    casesSaveData = classSaveData.casesSaveData;
}
