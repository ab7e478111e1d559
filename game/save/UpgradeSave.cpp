/*
 * Rebuilds a save's case records from the catalog's fresh list and carries the owned counts over,
 * matching cases first and then the skins inside each matched case. A Pairing deals out the old
 * records entry by entry and reports those the catalog has no entry for, which end up set aside in
 * KeptCounts. Skins left without a count then draw on the records kept by earlier runs. The
 * arguments are changed only at the end, after the last record has been checked, so a failure on a
 * bad record leaves the save's list and the kept records unreplaced.
 */
#include "game/save/UpgradeSave.h"

#include "game/data/IdentifierOccurrences.h"
#include "game/data/RequiredList.h"
#include "game/save/CatalogRecords.h"
#include "game/save/SaveData.h"

#include <set>
#include <unordered_map>
#include <utility>

namespace {

using Counts = std::unordered_map<std::string, std::size_t>;

template <class Record> Counts CountIdentifiers(const std::vector<std::shared_ptr<Record>>& list) {
    Counts counts;
    for (const auto& record : list) {
        ++counts[record->uniqueID];
    }
    return counts;
}

// The old records of a list applied to each entry of the catalog's list of the same identifier,
// by the rule UpgradeSavedCasesData states; the records must outlive it.
template <class Record> class Pairing {
public:
    // Old records of an identifier the catalog has no entry of are added to `lacking`.
    Pairing(const std::vector<std::shared_ptr<Record>>& old, const Counts& entries,
            std::vector<const Record*>& lacking, const char* what)
        : entries(entries) {
        for (const auto& record : old) {
            const Record& checked = RequiredRecord(record, what);
            if (entries.count(checked.uniqueID) == 0) {
                lacking.push_back(&checked);
            } else {
                byIdentifier[checked.uniqueID].records.push_back(&checked);
            }
        }
    }

    // The records for the next entry of `identifier`, in the order they are applied.
    std::vector<const Record*> Next(const std::string& identifier) {
        auto found = byIdentifier.find(identifier);
        if (found == byIdentifier.end()) {
            return {};
        }
        // With records a, b, c for two entries the surplus is 1: the first entry gets a and b, the
        // second gets c. With one record for two entries, the second gets nothing. Every call
        // moves `taken` on, so call once per catalog entry, in catalog order.
        const std::vector<const Record*>& records = found->second.records;
        const std::size_t entry = found->second.taken++;
        const std::size_t count = entries.at(identifier);
        const std::size_t surplus = records.size() > count ? records.size() - count : 0;
        if (entry == 0) {
            return {records.begin(), records.begin() + static_cast<std::ptrdiff_t>(surplus + 1)};
        }
        if (surplus + entry < records.size()) {
            return {records[surplus + entry]};
        }
        return {};
    }

private:
    struct Occurrences {
        std::vector<const Record*> records;
        std::size_t taken = 0;
    };
    // Held by reference, so the counts must outlive the pairing, as the records must.
    const Counts& entries;
    std::unordered_map<std::string, Occurrences> byIdentifier;
};

} // namespace

// Compares no versions: the caller has already decided that the save needs upgrading.
SaveData& UpgradeSave::VersionCheck(SaveData& saveData, CatalogRecords& catalog, KeptCounts& kept,
                                    const Engine::Log& log) {
    log.Write("Checking Version.");
    return DefaultVersion(saveData, catalog, kept, log);
}

SaveData& UpgradeSave::DefaultVersion(SaveData& saveData, CatalogRecords& catalog, KeptCounts& kept,
                                      const Engine::Log& log) {
    log.Write("Upgrading default version.");
    return UpgradeSavedCasesData(saveData, catalog, kept);
}

SaveData& UpgradeSave::UpgradeSavedCasesData(SaveData& saveData, CatalogRecords& catalog,
                                             KeptCounts& kept) {
    const CaseSaveDataList& oldCases =
        RequiredList(saveData.caseManagerSaveData.casesSaveData, "the case records of the save");
    std::shared_ptr<CaseSaveDataList> newCases = catalog.GenerateCasesSaveData();
    const Counts caseEntries = CountIdentifiers(*newCases);
    std::vector<const CaseSaveData*> lackingCases;
    Pairing<CaseSaveData> oldByCase(oldCases, caseEntries, lackingCases,
                                    "a case record of the save");

    // Grouped by case across the whole run, so repeated entries of one case draw successive kept
    // records instead of the same one twice.
    std::unordered_map<std::string, IdentifierOccurrences<SkinSaveData>> keptByCase;
    for (const auto& record : kept.records.cases) {
        for (const auto& skin : *record->skins) {
            keptByCase[record->uniqueID].Add(*skin);
        }
    }
    KeptRecords setAside;
    KeptRecords restored;
    std::set<std::pair<std::string, std::string>> inCatalog;
    for (const auto& newCase : *newCases) {
        const Counts skinEntries = CountIdentifiers(*newCase->skins);
        std::vector<const SkinSaveData*> lackingSkins;
        // One pairing for each old record of this case, in the order applied; surplus case records
        // give several.
        std::vector<Pairing<SkinSaveData>> oldRecords;
        for (const CaseSaveData* oldCase : oldByCase.Next(newCase->uniqueID)) {
            oldRecords.emplace_back(
                RequiredList(oldCase->skins, "the skin records of a case record of the save"),
                skinEntries, lackingSkins, "a skin record of the save");
        }
        for (const SkinSaveData* lacking : lackingSkins) {
            setAside.Keep(newCase->uniqueID, *lacking);
        }
        auto keptSkins = keptByCase.find(newCase->uniqueID);
        for (const auto& newSkin : *newCase->skins) {
            inCatalog.emplace(newCase->uniqueID, newSkin->uniqueID);
            bool counted = false;
            for (Pairing<SkinSaveData>& oldSkins : oldRecords) {
                // Counts overwrite and are not summed: old counts 2 then 5 leave 5. Each pairing
                // is asked even after an earlier one gave a count, which keeps its position in
                // step with the entries.
                for (const SkinSaveData* old : oldSkins.Next(newSkin->uniqueID)) {
                    newSkin->amountOwned = old->amountOwned;
                    counted = true;
                }
            }
            // An old count of 0 is still a count, so it blocks the kept record.
            if (counted || keptSkins == keptByCase.end()) {
                continue;
            }
            if (const SkinSaveData* old = keptSkins->second.Next(newSkin->uniqueID)) {
                newSkin->amountOwned = old->amountOwned;
                restored.Keep(newCase->uniqueID, *old);
            }
        }
    }
    for (const CaseSaveData* lacking : lackingCases) {
        for (const auto& skin :
             RequiredList(lacking->skins, "the skin records of a case record of the save")) {
            setAside.Keep(lacking->uniqueID, RequiredRecord(skin, "a skin record of the save"));
        }
    }

    // A case and skin set aside now replaces what earlier runs kept of it: the save is later.
    std::set<std::pair<std::string, std::string>> replaced = inCatalog;
    for (const auto& record : setAside.cases) {
        for (const auto& skin : *record->skins) {
            replaced.emplace(record->uniqueID, skin->uniqueID);
        }
    }
    // A kept record whose case and skin are in the catalog is dropped here even if it was not
    // restored.
    KeptRecords keptOn;
    for (const auto& record : kept.records.cases) {
        for (const auto& skin : *record->skins) {
            if (replaced.count({record->uniqueID, skin->uniqueID}) == 0) {
                keptOn.Keep(record->uniqueID, *skin);
            }
        }
    }
    // Must come before `setAside` is moved from below.
    keptOn.Append(setAside);
    kept.records = std::move(keptOn);
    kept.setAside = std::move(setAside);
    kept.restored = std::move(restored);
    // Comes last because the pairings and lacking lists point into the old records, which this
    // assignment may free.
    saveData.caseManagerSaveData.casesSaveData = newCases;
    return saveData;
}
