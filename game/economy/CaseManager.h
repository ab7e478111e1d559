#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/CaseList.h"
#include "game/save/CaseManagerSaveData.h"
#include "game/save/CaseSaveData.h"
#include "game/save/CatalogRecords.h"

#include <memory>

class SaveData;

// The registry of cases: gives every case and skin its identifier, sorts the catalog and the
// owned-count records by identifier at start-up, and holds the records, index-aligned with the
// catalog: the count of skin j of case i is (*casesSaveData)[i]->skins[j]->amountOwned.
namespace Engine::Text {
class Culture;
}

class CaseManager : public Engine::ComponentOf<CaseManager>, public CatalogRecords {
public:
    using ClassSaveData = CaseManagerSaveData;

    CaseList casesData;
    static Engine::WeakRef<CaseManager> instance;
    ClassSaveData classSaveData;
    std::shared_ptr<CaseSaveDataList> casesSaveData = std::make_shared<CaseSaveDataList>();

    // Once per run: assigns the identifiers, then sorts in the culture's text order.
    void SetData(const Engine::Text::Culture& culture);
    ClassSaveData DefaultSaveData();
    std::shared_ptr<CaseSaveDataList> GenerateCasesSaveData() override;
    bool RecordsFitCatalog(const CaseSaveDataList& records) override;
    ClassSaveData GetSaveData();
    void LoadSaveData(const SaveData& saveData);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetCasesUniqueID();
    void SortCases(const Engine::Text::Culture& culture);

    bool dataSet = false;
};
