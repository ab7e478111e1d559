/*
 * Links the catalog's indices to locks kept by name and stores them in a file. OnStart sets the
 * path and loads the locks; after that each real change rewrites the file. Other code asks through
 * the static Locked, which also works in a scene without this manager.
 */
#include "game/economy/LocksManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "game/economy/CaseManager.h"

Engine::WeakRef<LocksManager> LocksManager::instance;

namespace {

// The case's and the skin's names, by which a lock goes.
std::pair<const std::string&, const std::string&> Names(int caseIndex, int skinIndex) {
    // The pair refers to strings inside the catalog, so it is valid only while the case and skin
    // exist.
    const CaseObject& shown = *CaseManager::instance->casesData[caseIndex];
    return {shown.caseName, shown.skins[skinIndex]->skinName};
}

} // namespace

void LocksManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void LocksManager::OnStart() {
    file.SetLog(GetPlatform().log);
    try {
        file.SetPath(GetPlatform().data, fileName);
    } catch (...) {
        // Without a folder the locks hold for this run only.
        Engine::LogFailure(GetPlatform().log, std::current_exception());
    }
    const std::string label = file.Path().string();
    // When Load yields nothing, the set starts out empty.
    locks = file.Load([&](std::string_view text) { return SkinLocksFromJson(text, label); })
                .value_or(SkinLocks{});
}

bool LocksManager::IsLocked(int caseIndex, int skinIndex) const {
    const auto [caseName, skinName] = Names(caseIndex, skinIndex);
    return locks.IsLocked(caseName, skinName);
}

void LocksManager::SetLocked(int caseIndex, int skinIndex, bool on) {
    const auto [caseName, skinName] = Names(caseIndex, skinIndex);
    // Setting the state a skin already has returns early and spares a write.
    if (locks.IsLocked(caseName, skinName) == on) {
        return;
    }
    locks.SetLocked(caseName, skinName, on);
    file.Write(SkinLocksToJson(locks));
}

bool LocksManager::Locked(int caseIndex, int skinIndex) {
    const LocksManager* manager = instance.Get();
    return manager != nullptr && manager->IsLocked(caseIndex, skinIndex);
}
