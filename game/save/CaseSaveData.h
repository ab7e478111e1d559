#pragma once

#include "game/save/SkinSaveData.h"

#include <memory>
#include <string>
#include <vector>

// The owned counts of one case's skins, index-aligned with the case's skin list. A persisted
// record shared by reference; a record read from a file may lack its list (null).
struct CaseSaveData {
    std::string uniqueID;
    std::shared_ptr<SkinSaveDataList> skins;
};

using CaseSaveDataList = std::vector<std::shared_ptr<CaseSaveData>>;
