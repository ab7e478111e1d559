#pragma once

#include "game/save/CaseSaveData.h"

#include <memory>

// What the save needs of this run's catalog to bring a save's owned counts in line with it; the
// case registry, which stands above the save, provides it.
class CatalogRecords {
public:
    // Fresh records for the current catalog in its current order, every count 0.
    virtual std::shared_ptr<CaseSaveDataList> GenerateCasesSaveData() = 0;
    // Whether the records hold exactly one record per case of the catalog and, in each, one
    // per skin of that case, matched by identifier in any order; the n-th record of a repeated
    // identifier stands for its n-th case or skin. Throws like the start-up sort when a record
    // or list is missing.
    virtual bool RecordsFitCatalog(const CaseSaveDataList& records) = 0;

protected:
    ~CatalogRecords() = default;
};
