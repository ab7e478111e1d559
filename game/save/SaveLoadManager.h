#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

// Finds, creates, checks, upgrades and loads the save file at start-up, and rewrites it whenever
// persisted state changes.
class SaveLoadManager : public Engine::ComponentOf<SaveLoadManager> {
public:
    float currentVersion = 0;
    static Engine::WeakRef<SaveLoadManager> instance;

    // Writes the current state of every persisting manager to the save file.
    void Save();

protected:
    void OnCreate() override;
};
