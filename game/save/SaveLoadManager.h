#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/SideFile.h"
#include "game/save/SaveSection.h"
#include "game/save/UpgradeSave.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CatalogRecords;

// Finds, creates, checks, upgrades and loads the save file at start-up, and rewrites the whole
// file whenever persisted state changes. Every write replaces the file atomically, so a write cut
// off at any moment leaves the previous save whole; a file that cannot be used at start-up is
// kept beside it ("save.dat.bad", then "save.dat.bad-2", ...) before a new save takes its place.
// The managers always get the state start-up decided on, whether or not it could be written: a
// write that fails is logged and left to the next save.
// The owned counts of cases and skins the catalog lacks are kept in kept-records.json (see
// KeptRecords). The first save that leaves such counts out first keeps them there and keeps the
// file it replaces as "save.dat.before-catalog" (or the first free "save.dat.before-catalog-2",
// ...); it is not written when neither could be kept.
class SaveLoadManager : public Engine::ComponentOf<SaveLoadManager> {
public:
    float currentVersion = 0;
    static Engine::WeakRef<SaveLoadManager> instance;
    // The save's name in the data folder.
    static constexpr const char* fileName = "save.dat";

    // The persisting managers, registered by the scene in the order their sections are made,
    // written and handed over.
    template <class Manager> void AddSection(typename Manager::ClassSaveData SaveData::*member) {
        sections.push_back(std::make_shared<ManagerSaveSection<Manager>>(member));
    }
    // The registry whose catalog a save's owned counts are brought in line with, through its
    // instance slot.
    template <class Registry> void UseCatalog() {
        catalog = []() -> CatalogRecords& { return *Registry::instance; };
    }

    // Writes the current state of every persisting manager to the save file; a failure is
    // logged and counted, and the state stays in memory for the next save.
    void Save();
    void LoadSave();
    // Counts a save that was written but not kept where the platform keeps it (the browser's
    // storage), as a failed save.
    void ReportFailedSave();

    const std::string& SavePath() const { return savePath; }
    // Empty when there is no data folder.
    const std::filesystem::path& KeptRecordsPath() const { return keptFile.Path(); }
    // The file's name in the data folder.
    static constexpr const char* keptFileName = "kept-records.json";
    // The saves of this run that failed, for the notice that tells the player.
    std::uint64_t FailedSaves() const { return failedSaves; }
    // Whether the last save of this run was kept (true before the first).
    bool LastSaveKept() const { return lastSaveKept; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CheckForSave();
    void CreateSave();
    void CheckVersion();
    void ParseOldData();

    SaveData ReadSave() const;
    void WriteSave(const SaveData& saveData);
    // Writes the state start-up decided on; a failure is logged and left to the next save.
    void WriteStartState(const SaveData& saveData);
    void MoveAsideUnusableSave();
    void ReplaceUnusableSave();
    void HandToManagers(const SaveData& saveData);
    // Brings the case records in line with the catalog, setting aside and restoring kept counts.
    void AlignWithCatalog(SaveData& saveData, bool olderVersion);
    // Before a save leaves out counts set aside at start-up: keeps them, and the file it replaces.
    void KeepSetAsideCounts();

    CatalogRecords& Catalog() const;

    std::vector<std::shared_ptr<const SaveSection>> sections;
    CatalogRecords& (*catalog)() = nullptr;
    std::string savePath;
    bool handedOver = false;
    // An unusable file could not be set aside; it still stands at savePath.
    bool unusableSaveInPlace = false;
    std::uint64_t failedSaves = 0;
    bool lastSaveKept = true;
    SideFile keptFile{"kept records"};
    KeptCounts kept;
    // Counts set aside at start-up that no save has left out yet.
    bool setAsidePending = false;
    // The kept file still holds counts that a save written since has taken back.
    bool keptFileBehind = false;
};
