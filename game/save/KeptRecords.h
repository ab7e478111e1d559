#pragma once

#include "game/save/CaseSaveData.h"

#include <cstddef>
#include <string>
#include <string_view>

// The owned counts of cases and skins that a run's catalog did not have (a mod that drops a case,
// an update that renames a skin), kept in kept-records.json beside the save so that the save's
// own format stays as it is. Shaped as the save's case records, holding only the skins whose
// count is not 0; an identifier may repeat, its records kept in the order they were set aside.
// While their case or skin is missing they are shown and counted nowhere; once a catalog has the
// identifier again they go back into the save (see UpgradeSave).
struct KeptRecords {
    CaseSaveDataList cases;

    // The skin records held, over every case.
    std::size_t SkinCount() const;
    bool Empty() const { return SkinCount() == 0; }
    // Appends the count of skin `skin` of case `caseID` (nothing for a count of 0).
    void Keep(const std::string& caseID, const SkinSaveData& skin);
    // The records of `other` after these, case by case.
    void Append(const KeptRecords& other);
};

std::string KeptRecordsToJson(const KeptRecords& records);
// Reads what KeptRecordsToJson writes; unknown fields are ignored. Throws DocumentError naming
// `fileLabel`, the JSON path and the rule broken.
KeptRecords KeptRecordsFromJson(std::string_view text, const std::string& fileLabel);
