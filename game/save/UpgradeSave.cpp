/*
 * Moves the owned counts of a save onto records generated from the current catalog. VersionCheck
 * and DefaultVersion each log a step and pass the record straight on, so the work happens in
 * UpgradeSavedCasesData, which pairs cases first and then the skins within each paired case.
 */
#include "game/save/UpgradeSave.h"

#include "game/data/IdentifierOccurrences.h"
#include "game/data/RequiredList.h"
#include "game/save/CatalogRecords.h"
#include "game/save/SaveData.h"

SaveData& UpgradeSave::VersionCheck(SaveData& saveData, CatalogRecords& catalog,
                                    const Engine::Log& log) {
    log.Write("Checking Version.");
    return DefaultVersion(saveData, catalog, log);
}

SaveData& UpgradeSave::DefaultVersion(SaveData& saveData, CatalogRecords& catalog,
                                      const Engine::Log& log) {
    log.Write("Upgrading default version.");
    return UpgradeSavedCasesData(saveData, catalog);
}

SaveData& UpgradeSave::UpgradeSavedCasesData(SaveData& saveData, CatalogRecords& catalog) {
    const CaseSaveDataList& oldCases =
        RequiredList(saveData.caseManagerSaveData.casesSaveData, "the case records of the save");
    IdentifierOccurrences<CaseSaveData> oldCaseRecords;
    for (const auto& oldCaseRecord : oldCases) {
        oldCaseRecords.Add(RequiredRecord(oldCaseRecord, "a case record of the save"));
    }
    std::shared_ptr<CaseSaveDataList> newCases = catalog.GenerateCasesSaveData();
    for (const auto& newCase : *newCases) {
        const CaseSaveData* oldCase = oldCaseRecords.Next(newCase->uniqueID);
        if (oldCase == nullptr) {
            continue;
        }
        // Made anew for each case, so a skin identifier found in two cases draws on each case's
        // own counts.
        IdentifierOccurrences<SkinSaveData> oldSkins;
        for (const auto& oldSkin :
             RequiredList(oldCase->skins, "the skin records of a case record of the save")) {
            oldSkins.Add(RequiredRecord(oldSkin, "a skin record of the save"));
        }
        // With old counts 2 and 5 under one identifier, its first new skin gets 2 and its second
        // 5; a third keeps its generated count.
        for (const auto& newSkin : *newCase->skins) {
            if (const SkinSaveData* old = oldSkins.Next(newSkin->uniqueID)) {
                newSkin->amountOwned = old->amountOwned;
            }
        }
    }
    // Comes last because oldCases and the matched records still refer to the old list.
    saveData.caseManagerSaveData.casesSaveData = newCases;
    return saveData;
}
