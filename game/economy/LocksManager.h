#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "game/data/SideFile.h"
#include "game/economy/SkinLocks.h"

#include <filesystem>

// Keeps the skin locks in locks.json beside the save: read at start (an unusable file is kept
// aside and nothing is locked), rewritten when a lock changes. Skins are named by their indices
// in the case registry's catalog.
class LocksManager : public Engine::ComponentOf<LocksManager> {
public:
    static Engine::WeakRef<LocksManager> instance;
    SkinLocks locks;

    // Throws std::out_of_range for indices that name no skin.
    bool IsLocked(int caseIndex, int skinIndex) const;
    void SetLocked(int caseIndex, int skinIndex, bool on);
    // Whether the scene keeps locks and that skin is locked.
    static bool Locked(int caseIndex, int skinIndex);

    // Empty when there is no data folder.
    const std::filesystem::path& LocksPath() const { return file.Path(); }
    static constexpr const char* fileName = "locks.json";

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    SideFile file{"skin locks"};
};
