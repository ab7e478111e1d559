#include "game/save/SaveLoadManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/files/FileError.h"
#include "engine/files/Files.h"
#include "engine/platform/Platform.h"
#include "game/data/RequiredList.h"
#include "game/save/SaveData.h"
#include "game/save/SaveFile.h"
#include "game/save/UpgradeSave.h"

namespace Files = Engine::Files;

Engine::WeakRef<SaveLoadManager> SaveLoadManager::instance;

namespace {
void LogCurrentFailure() {
    Engine::LogFailure(std::current_exception());
}
} // namespace

void SaveLoadManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void SaveLoadManager::OnStart() {
    savePath = GetPlatform().data.Folder().string() + "/save.dat";
    CheckForSave();
}

void SaveLoadManager::CheckForSave() {
    Engine::Log::Write("Checking for save.");
    if (Files::Exists(savePath)) {
        CheckVersion();
    } else {
        CreateSave();
    }
}

void SaveLoadManager::CheckVersion() {
    Engine::Log::Write("Checking version.");
    try {
        SaveData saveData = ReadSave();
        if (currentVersion == saveData.savedVersion) {
            LoadSave();
        } else if (currentVersion > saveData.savedVersion) {
            ParseOldData();
        } else {
            Engine::Log::Write("Backwards compatibility is not supported.");
            MoveAsideUnusableSave();
            CreateSave();
        }
    } catch (...) {
        LogCurrentFailure();
        MoveAsideUnusableSave();
        CreateSave();
    }
}

void SaveLoadManager::LoadSave() {
    Engine::Log::Write("Loading save.");
    try {
        SaveData saveData = ReadSave();
        // A save of this version whose case records do not fit the catalog (edited by hand, or
        // written with other content) would break every screen that pairs the two; it is aligned
        // as an older save is, keeping the counts of the skins that still exist.
        if (!CaseManager::instance->RecordsFitCatalog(
                RequiredList(saveData.caseManagerSaveData.casesSaveData, "the case records"))) {
            UpgradeSave::UpgradeSavedCasesData(saveData);
        }
        HandToManagers(saveData);
    } catch (...) {
        LogCurrentFailure();
        MoveAsideUnusableSave();
        CreateSave();
    }
}

void SaveLoadManager::ParseOldData() {
    Engine::Log::Write("Parsing old data.");
    try {
        SaveData saveData = ReadSave();
        UpgradeSave::VersionCheck(saveData);
        // Replaced in one step: the old file stays whole until the upgraded one is on disk.
        WriteSave(saveData);
        HandToManagers(saveData);
    } catch (...) {
        LogCurrentFailure();
        MoveAsideUnusableSave();
        CreateSave();
    }
}

void SaveLoadManager::CreateSave() {
    Engine::Log::Write("Creating save.");
    SaveData saveData;
    saveData.savedVersion = currentVersion;
    saveData.adManagerSaveData = ADManager::instance->DefaultSaveData();
    saveData.audioManagerSaveData = AudioManager::instance->DefaultSaveData();
    saveData.caseManagerSaveData = CaseManager::instance->DefaultSaveData();
    saveData.currencyManagerSaveData.normalCurrency =
        CurrencyManager::instance->defaultNormalCurrency;
    WriteSave(saveData);
    HandToManagers(saveData);
}

void SaveLoadManager::Save() {
    try {
        if (savePath.empty()) {
            throw Engine::FileError(
                "Could not save: the save file's place is not known before start-up");
        }
        // A missing file is reported, then written anew: the session's progress is not lost.
        if (!Files::Exists(savePath)) {
            Engine::Log::Write("Could not find file \"" + savePath + "\".");
        }
        SaveData saveData;
        saveData.savedVersion = currentVersion;
        saveData.adManagerSaveData = ADManager::instance->GetSaveData();
        saveData.audioManagerSaveData = AudioManager::instance->GetSaveData();
        saveData.caseManagerSaveData = CaseManager::instance->GetSaveData();
        saveData.currencyManagerSaveData = CurrencyManager::instance->GetSaveData();
        WriteSave(saveData);
    } catch (...) {
        LogCurrentFailure();
    }
}

SaveData SaveLoadManager::ReadSave() const {
    return DecodeSaveFile(Files::ReadAll(savePath));
}

void SaveLoadManager::WriteSave(const SaveData& saveData) const {
    Files::WriteAtomically(savePath, EncodeSaveFile(saveData));
}

void SaveLoadManager::MoveAsideUnusableSave() const {
    Files::MoveAside(savePath, savePath + ".bad");
}

void SaveLoadManager::HandToManagers(const SaveData& saveData) {
    ADManager::instance->LoadSaveData(saveData);
    AudioManager::instance->LoadSaveData(saveData);
    CaseManager::instance->LoadSaveData(saveData);
    CurrencyManager::instance->LoadSaveData(saveData);
}
