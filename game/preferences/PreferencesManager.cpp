#include "game/preferences/PreferencesManager.h"

#include "engine/core/Singleton.h"
#include "engine/files/PersistentData.h"
#include "game/data/SideFile.h"

Engine::WeakRef<PreferencesManager> PreferencesManager::instance;

void PreferencesManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void PreferencesManager::OnStart() {
    preferencesPath = Engine::PersistentDataFolder() / "preferences.json";
    const std::string label = preferencesPath.string();
    preferences = SideFile::Load(preferencesPath, "preferences", [&](std::string_view text) {
                      return PreferencesFromJson(text, label);
                  }).value_or(Preferences{});
}

void PreferencesManager::SetQuickOpen(bool on) {
    preferences.quickOpen = on;
    SideFile::Write(preferencesPath, PreferencesToJson(preferences));
}

bool PreferencesManager::QuickOpen() {
    const PreferencesManager* manager = instance.Get();
    return manager != nullptr && manager->preferences.quickOpen;
}
