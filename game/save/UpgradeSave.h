#pragma once

#include "engine/core/Log.h"
#include "game/save/KeptRecords.h"

class CatalogRecords;
class SaveData;

// The owned counts an upgrade moved between the save and the records kept beside it.
struct KeptCounts {
    // On entry the records kept by earlier runs; on return those to keep from now on: the kept
    // records the catalog still lacks, then the ones set aside by this upgrade.
    KeptRecords records;
    // Records of the save whose case or skin the catalog lacks (a count of 0 is not kept).
    KeptRecords setAside;
    // Kept records taken back into the save, its catalog having their case and skin again.
    KeptRecords restored;
};

// Carries the owned counts of a save written by an older build over to the current catalog.
// Each operation works in place and returns the record it was given.
class UpgradeSave {
public:
    // The steps are written to `log`.
    static SaveData& VersionCheck(SaveData& saveData, CatalogRecords& catalog, KeptCounts& kept,
                                  const Engine::Log& log);
    static SaveData& DefaultVersion(SaveData& saveData, CatalogRecords& catalog, KeptCounts& kept,
                                    const Engine::Log& log);
    // Replaces the case records with fresh ones for the current catalog, each count taken from
    // the old records of the same case and skin identifier, applied in list order. Where an
    // identifier repeats, its old records pair with its entries by order, so that repeated names
    // keep their own counts; where the old records of an identifier outnumber its entries, the
    // earlier surplus ones are applied to its first entry before the record that pairs with it,
    // so the later record wins (with one entry: the last record, as when every match is applied).
    // Old records whose case or skin the catalog lacks go to `kept`; a skin that no old record
    // gives a count takes the next kept record of its case and skin, if there is one. Kept
    // records of a case and skin the catalog has are not kept on: the save's count stands.
    static SaveData& UpgradeSavedCasesData(SaveData& saveData, CatalogRecords& catalog,
                                           KeptCounts& kept);
};
