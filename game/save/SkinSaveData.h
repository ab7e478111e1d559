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

// `count` new records, each its own object shared by reference, laid out side by side in one
// block so that walking a case's counts reads memory in order.
inline SkinSaveDataList MakeSkinRecords(std::size_t count) {
    auto block = std::make_shared<std::vector<SkinSaveData>>(count);
    SkinSaveDataList records;
    records.reserve(count);
    for (SkinSaveData& record : *block) {
        records.emplace_back(block, &record);
    }
    return records;
}
