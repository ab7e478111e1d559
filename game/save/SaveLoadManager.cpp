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
    try {
        savePath = (GetPlatform().data.Folder() / fileName).string();
    } catch (...) {
        // Without a folder the game is played from memory; every save then reports the failure.
        LogCurrentFailure(GetPlatform().log);
    }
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
        // A save of this version whose case records do not fit the catalog (edited by hand, or
        // written with other content) would break every screen that pairs the two; it is aligned
        // as an older save is, keeping the counts of the skins that still exist.
        if (!Catalog().RecordsFitCatalog(
                RequiredList(saveData.caseManagerSaveData.casesSaveData, "the case records"))) {
            UpgradeSave::UpgradeSavedCasesData(saveData, Catalog());
        }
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
        UpgradeSave::VersionCheck(saveData, Catalog(), GetPlatform().log);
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
    Files::WriteAtomically(savePath, EncodeSaveFile(saveData));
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
