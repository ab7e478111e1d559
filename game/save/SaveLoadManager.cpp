#include "game/save/SaveLoadManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "game/data/RequiredList.h"
#include "game/save/CatalogRecords.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/UpgradeSave.h"

namespace Files = Engine::Files;

Engine::WeakRef<SaveLoadManager> SaveLoadManager::instance;

namespace {
void LogCurrentFailure(const Engine::Log& log) {
    Engine::LogFailure(log, std::current_exception());
}
} // namespace

void SaveLoadManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void SaveLoadManager::OnStart() {
    keptFile.SetLog(GetPlatform().log);
    try {
        savePath = (GetPlatform().data.Folder() / fileName).string();
        keptFile.SetPath(GetPlatform().data, keptFileName);
    } catch (...) {
        // Without a folder the game is played from memory; every save then reports the failure.
        LogCurrentFailure(GetPlatform().log);
    }
    const std::string label = keptFile.Path().string();
    kept.records =
        keptFile.Load([&](std::string_view text) { return KeptRecordsFromJson(text, label); })
            .value_or(KeptRecords{});
    CheckForSave();
}

void SaveLoadManager::CheckForSave() {
    GetPlatform().log.Write("Checking for save.");
    if (!savePath.empty() && Files::Exists(savePath)) {
        CheckVersion();
    } else {
        CreateSave();
    }
}

void SaveLoadManager::CheckVersion() {
    GetPlatform().log.Write("Checking version.");
    float savedVersion = 0;
    try {
        savedVersion = ReadSave().savedVersion;
    } catch (...) {
        LogCurrentFailure(GetPlatform().log);
        ReplaceUnusableSave();
        return;
    }
    if (currentVersion == savedVersion) {
        LoadSave();
    } else if (currentVersion > savedVersion) {
        ParseOldData();
    } else {
        GetPlatform().log.Write("Backwards compatibility is not supported.");
        ReplaceUnusableSave();
    }
}

void SaveLoadManager::LoadSave() {
    GetPlatform().log.Write("Loading save.");
    SaveData saveData;
    try {
        saveData = ReadSave();
        AlignWithCatalog(saveData, false);
    } catch (...) {
        LogCurrentFailure(GetPlatform().log);
        ReplaceUnusableSave();
        return;
    }
    HandToManagers(saveData);
}

void SaveLoadManager::ParseOldData() {
    GetPlatform().log.Write("Parsing old data.");
    SaveData saveData;
    try {
        saveData = ReadSave();
        AlignWithCatalog(saveData, true);
    } catch (...) {
        LogCurrentFailure(GetPlatform().log);
        ReplaceUnusableSave();
        return;
    }
    // Replaced in one step: the old file stays whole until the upgraded one is on disk, and stays
    // as it is when that write fails (the game goes on from memory and upgrades it at the next
    // save that can be written).
    WriteStartState(saveData);
    HandToManagers(saveData);
}

void SaveLoadManager::CreateSave() {
    GetPlatform().log.Write("Creating save.");
    SaveData saveData;
    saveData.savedVersion = currentVersion;
    for (const auto& section : sections) {
        section->PutDefaultSaveData(saveData);
    }
    WriteStartState(saveData);
    HandToManagers(saveData);
}

void SaveLoadManager::Save() {
    try {
        // Managers that never got a save hold no player's state: writing them would replace the
        // player's file with an empty one.
        if (!handedOver) {
            throw Engine::FileError("Could not save: no save was handed to the managers");
        }
        // A missing file is reported, then written anew: the session's progress is not lost.
        if (!Files::Exists(savePath)) {
            GetPlatform().log.Write("Could not find file \"" + savePath + "\".");
        }
        SaveData saveData;
        saveData.savedVersion = currentVersion;
        for (const auto& section : sections) {
            section->PutSaveData(saveData);
        }
        WriteSave(saveData);
        lastSaveKept = true;
    } catch (...) {
        LogCurrentFailure(GetPlatform().log);
        ReportFailedSave();
    }
}

void SaveLoadManager::ReportFailedSave() {
    ++failedSaves;
    lastSaveKept = false;
}

SaveData SaveLoadManager::ReadSave() const {
    return DecodeSaveFile(Files::ReadAll(savePath));
}

void SaveLoadManager::WriteSave(const SaveData& saveData) {
    if (savePath.empty()) {
        throw Engine::FileError("Could not save: there is no data folder to keep the save in");
    }
    // An unusable file that could not be set aside at start-up is set aside before anything
    // takes its place.
    if (unusableSaveInPlace) {
        MoveAsideUnusableSave();
    }
    if (setAsidePending) {
        KeepSetAsideCounts();
    }
    Files::WriteAtomically(savePath, EncodeSaveFile(saveData));
    if (keptFileBehind && keptFile.Write(KeptRecordsToJson(kept.records))) {
        keptFileBehind = false;
    }
}

void SaveLoadManager::AlignWithCatalog(SaveData& saveData, bool olderVersion) {
    const Engine::Log& log = GetPlatform().log;
    const std::string keptBefore = KeptRecordsToJson(kept.records);
    if (olderVersion) {
        UpgradeSave::VersionCheck(saveData, Catalog(), kept, log);
    } else if (!kept.records.Empty() ||
               !Catalog().RecordsFitCatalog(
                   RequiredList(saveData.caseManagerSaveData.casesSaveData, "the case records"))) {
        // A save of this version whose case records do not fit the catalog (edited by hand, or
        // written with other content) would break every screen that pairs the two; it is
        // aligned as an older save is, and so are the counts kept from an earlier catalog.
        UpgradeSave::UpgradeSavedCasesData(saveData, Catalog(), kept);
    } else {
        return;
    }
    if (!kept.setAside.Empty()) {
        log.Write("The catalog lacks the case or skin of " +
                  std::to_string(kept.setAside.SkinCount()) +
                  " owned records; they are kept aside until it has them again.");
        setAsidePending = true;
    }
    if (!kept.restored.Empty()) {
        log.Write("The owned counts of " + std::to_string(kept.restored.SkinCount()) +
                  " records kept aside are back: the catalog has their case and skin again.");
    }
    // Restored counts and counts the save holds itself leave the file once a save holds them.
    keptFileBehind = KeptRecordsToJson(kept.records) != keptBefore;
}

void SaveLoadManager::KeepSetAsideCounts() {
    const Engine::Log& log = GetPlatform().log;
    // Until the save holding them is replaced, the restored counts stay in the file as well.
    KeptRecords toKeep = kept.records;
    toKeep.Append(kept.restored);
    const bool keptThem = keptFile.Write(KeptRecordsToJson(toKeep));
    if (keptThem) {
        log.Write("The owned records the catalog lacks are kept in \"" + keptFile.Path().string() +
                  "\".");
    }
    bool copied = false;
    try {
        if (Files::Exists(savePath)) {
            const std::string copy = savePath + ".copy";
            Files::WriteAtomically(copy, Files::ReadAll(savePath));
            const std::filesystem::path aside =
                Files::MoveAside(copy, savePath + ".before-catalog");
            log.Write("The save before the catalog change is kept as \"" + aside.string() + "\".");
        }
        copied = true;
    } catch (...) {
        LogCurrentFailure(log);
    }
    if (!keptThem && !copied) {
        throw Engine::FileError(
            "Could not save: the owned records the catalog lacks could not be kept");
    }
    setAsidePending = false;
    keptFileBehind = !keptThem || !kept.restored.Empty();
}

void SaveLoadManager::WriteStartState(const SaveData& saveData) {
    try {
        WriteSave(saveData);
    } catch (...) {
        LogCurrentFailure(GetPlatform().log);
        GetPlatform().log.Write("The game goes on from memory; the next save writes it.");
    }
}

void SaveLoadManager::MoveAsideUnusableSave() {
    std::filesystem::path aside = Files::MoveAside(savePath, savePath + ".bad");
    unusableSaveInPlace = false;
    if (!aside.empty()) {
        GetPlatform().log.Write("The unusable save is kept as \"" + aside.string() + "\".");
    }
}

void SaveLoadManager::ReplaceUnusableSave() {
    try {
        MoveAsideUnusableSave();
    } catch (...) {
        LogCurrentFailure(GetPlatform().log);
        unusableSaveInPlace = true;
    }
    CreateSave();
}

void SaveLoadManager::HandToManagers(const SaveData& saveData) {
    for (const auto& section : sections) {
        section->LoadSaveData(saveData);
    }
    handedOver = true;
}

CatalogRecords& SaveLoadManager::Catalog() const {
    if (catalog == nullptr) {
        throw Engine::MissingReference();
    }
    return catalog();
}
