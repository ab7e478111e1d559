/*
 * Gathers owned counts grouped by case and converts them to and from JSON. Append and the JSON
 * reader both add through Keep, so its rules on zero counts and grouping hold for merged and
 * loaded records too. The loops dereference groups and their lists directly, and Keep creates the
 * two together.
 */
#include "game/save/KeptRecords.h"

#include "game/data/JsonDocument.h"

#include <algorithm>

using OrderedJson = nlohmann::ordered_json;

std::size_t KeptRecords::SkinCount() const {
    std::size_t count = 0;
    for (const auto& record : cases) {
        count += record->skins->size();
    }
    return count;
}

void KeptRecords::Keep(const std::string& caseID, const SkinSaveData& skin) {
    if (skin.amountOwned == 0) {
        return;
    }
    // Only the case is looked up. A skin identifier already in the group gets another record
    // behind the first: counts 3 and 2 stay two records and are not summed to 5.
    auto found = std::find_if(cases.begin(), cases.end(),
                              [&](const auto& record) { return record->uniqueID == caseID; });
    if (found == cases.end()) {
        auto record = std::make_shared<CaseSaveData>();
        record->uniqueID = caseID;
        record->skins = std::make_shared<SkinSaveDataList>();
        found = cases.insert(cases.end(), std::move(record));
    }
    (*found)->skins->push_back(std::make_shared<SkinSaveData>(skin));
}

// Keep grows this object's lists while the loops walk those of `other`, so the two must be
// different objects.
void KeptRecords::Append(const KeptRecords& other) {
    for (const auto& record : other.cases) {
        for (const auto& skin : *record->skins) {
            Keep(record->uniqueID, *skin);
        }
    }
}

std::string KeptRecordsToJson(const KeptRecords& records) {
    OrderedJson cases = OrderedJson::array();
    for (const auto& record : records.cases) {
        OrderedJson skins = OrderedJson::array();
        for (const auto& skin : *record->skins) {
            // The JSON library turns a braced list of string-keyed pairs into an object, here with
            // "id" before "owned".
            skins.push_back({{"id", skin->uniqueID}, {"owned", skin->amountOwned}});
        }
        cases.push_back({{"id", record->uniqueID}, {"skins", skins}});
    }
    return OrderedJson{{"cases", cases}}.dump(2) + "\n";
}

KeptRecords KeptRecordsFromJson(std::string_view text, const std::string& fileLabel) {
    const nlohmann::json document = ParseJsonObject(text, fileLabel);
    const JsonNode root(document, "", fileLabel);
    KeptRecords records;
    const JsonNode cases = root["cases"];
    for (std::size_t i = 0; i < cases.Size(); ++i) {
        const JsonNode entry = cases.At(i);
        const std::string caseID = entry["id"].String();
        const JsonNode skins = entry["skins"];
        for (std::size_t j = 0; j < skins.Size(); ++j) {
            const JsonNode skin = skins.At(j);
            // Entries that repeat a case identifier merge into one group, and an entry whose
            // counts are all 0 leaves no group.
            records.Keep(caseID, SkinSaveData{skin["id"].String(), skin["owned"].Int()});
        }
    }
    return records;
}
