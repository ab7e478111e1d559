#include "game/preferences/PreferencesManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "game/audio/AudioManager.h"

Engine::WeakRef<PreferencesManager> PreferencesManager::instance;

void PreferencesManager::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

void PreferencesManager::OnStart() {
    file.SetLog(GetPlatform().log);
    try {
        file.SetPath(GetPlatform().data, "preferences.json");
    } catch (...) {
        // Without a folder the choices hold for this run only.
        Engine::LogFailure(GetPlatform().log, std::current_exception());
    }
    const std::string label = file.Path().string();
    preferences = file.Load([&](std::string_view text) { return PreferencesFromJson(text, label); })
                      .value_or(Preferences{});
    if (preferences.soundVolumeChosen) {
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->HearChosenSoundVolume();
        }
    }
}

void PreferencesManager::ChooseSoundVolume() {
    if (!preferences.soundVolumeChosen) {
        preferences.soundVolumeChosen = true;
        file.Write(PreferencesToJson(preferences));
    }
}

void PreferencesManager::SetQuickOpen(bool on) {
    preferences.quickOpen = on;
    file.Write(PreferencesToJson(preferences));
}

bool PreferencesManager::QuickOpen() {
    const PreferencesManager* manager = instance.Get();
    return manager != nullptr && manager->preferences.quickOpen;
}
