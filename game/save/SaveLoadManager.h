#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

#include <string>

class SaveData;

// Finds, creates, checks, upgrades and loads the save file at start-up, and rewrites the whole
// file whenever persisted state changes. Every write replaces the file atomically, so a write cut
// off at any moment leaves the previous save whole; a file that cannot be used at start-up is
// kept beside it as "save.dat.bad" before a new save takes its place.
class SaveLoadManager : public Engine::ComponentOf<SaveLoadManager> {
public:
    float currentVersion = 0;
    static Engine::WeakRef<SaveLoadManager> instance;

    // Writes the current state of every persisting manager to the save file.
    void Save();
    void LoadSave();

    const std::string& SavePath() const { return savePath; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void CheckForSave();
    void CreateSave();
    void CheckVersion();
    void ParseOldData();

    SaveData ReadSave() const;
    void WriteSave(const SaveData& saveData) const;
    void MoveAsideUnusableSave() const;
    static void HandToManagers(const SaveData& saveData);

    std::string savePath;
};
