#pragma once

#include "engine/core/Log.h"

class CatalogRecords;
class SaveData;

// Carries the owned counts of a save written by an older build over to the current catalog.
// Each operation works in place and returns the record it was given.
class UpgradeSave {
public:
    // The steps are written to `log`.
    static SaveData& VersionCheck(SaveData& saveData, CatalogRecords& catalog,
                                  const Engine::Log& log);
    static SaveData& DefaultVersion(SaveData& saveData, CatalogRecords& catalog,
                                    const Engine::Log& log);
    // Replaces the case records with fresh ones for the current catalog, each count taken from
    // the old record of the same case and skin identifier; where an identifier repeats, the n-th
    // old record goes to its n-th case or skin, and those left over are dropped.
    static SaveData& UpgradeSavedCasesData(SaveData& saveData, CatalogRecords& catalog);
};
