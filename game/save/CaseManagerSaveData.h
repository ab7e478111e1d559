#pragma once

#include "game/save/CaseSaveData.h"

#include <memory>

// The case registry's section of the save: the owned counts of every case's skins.
struct CaseManagerSaveData {
    // Shared with the registry's live list, never copied.
    std::shared_ptr<CaseSaveDataList> casesSaveData;
};
