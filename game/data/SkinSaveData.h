#pragma once

#include <memory>
#include <string>
#include <vector>

// The owned count of one skin; a persisted record shared by reference.
struct SkinSaveData {
    std::string uniqueID;
    int amountOwned = 0;
};

using SkinSaveDataList = std::vector<std::shared_ptr<SkinSaveData>>;
