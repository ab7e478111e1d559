#include "game/preferences/PreferencesManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"

Engine::WeakRef<PreferencesManager> PreferencesManager::instance;

void PreferencesManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void PreferencesManager::OnStart() {
    file.SetLog(GetPlatform().log);
    try {
        file.SetPath(GetPlatform().data.Folder() / "preferences.json");
    } catch (...) {
        // Without a folder the choices hold for this run only.
        Engine::LogFailure(GetPlatform().log, std::current_exception());
    }
    const std::string label = file.Path().string();
    preferences = file.Load([&](std::string_view text) { return PreferencesFromJson(text, label); })
                      .value_or(Preferences{});
}

void PreferencesManager::SetQuickOpen(bool on) {
    preferences.quickOpen = on;
    file.Write(PreferencesToJson(preferences));
}

void PreferencesManager::SetDailyLimit(int limit) {
    preferences.dailyLimit = limit;
    file.Write(PreferencesToJson(preferences));
}

int PreferencesManager::DailyLimit() {
    const PreferencesManager* manager = instance.Get();
    return manager != nullptr ? manager->preferences.dailyLimit : 0;
}

void PreferencesManager::SetReduceMotion(bool on) {
    preferences.reduceMotion = on;
    file.Write(PreferencesToJson(preferences));
}

bool PreferencesManager::ReduceMotion() {
    const PreferencesManager* manager = instance.Get();
    return manager != nullptr &&
           manager->preferences.reduceMotion.value_or(manager->GetPlatform().reducedMotion);
}

bool PreferencesManager::QuickOpen() {
    const PreferencesManager* manager = instance.Get();
    return manager != nullptr && manager->preferences.quickOpen;
}
