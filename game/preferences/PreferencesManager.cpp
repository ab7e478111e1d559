/*
 * Holds the player's choices in memory and writes the whole set to the file when one changes.
 * OnStart loads them and applies the sound volume choice and the language; until then the defaults
 * hold. The static getters go through the registered instance and give a neutral answer when there
 * is none, so callers such as GameLogic need not check for a manager.
 */
#include "game/preferences/PreferencesManager.h"

#include "engine/core/Failure.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/ui/TranslatedText.h"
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
    // When the load gives nothing, the defaults apply: quick open off, no daily limit and the
    // system's language.
    preferences = file.Load([&](std::string_view text) { return PreferencesFromJson(text, label); })
                      .value_or(Preferences{});
    if (preferences.soundVolumeChosen) {
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->HearChosenSoundVolume();
        }
    }
    Engine::Text::Texts& texts = GetPlatform().texts;
    // The language comes last because these checks leave the method; a start step added below them
    // would often be skipped.
    if (preferences.language.empty() || !texts.Chosen().empty()) {
        return;
    }
    if (texts.CatalogFor(preferences.language) == nullptr) {
        GetPlatform().log.Write("The language " + preferences.language + " of " + label +
                                " has no catalog; the system's language is shown.");
        return;
    }
    // The choice comes before the refresh, which has to find the new language in place.
    texts.Choose(preferences.language);
    Engine::UI::RefreshTranslatedTexts(GetScene().TreeRoot());
}

// The screen changes before the file is written. An empty tag is stored as it is, and OnStart then
// leaves the system's language.
void PreferencesManager::SetLanguage(const std::string& tag) {
    Engine::Text::Texts& texts = GetPlatform().texts;
    texts.Choose(tag);
    Engine::UI::RefreshTranslatedTexts(GetScene().TreeRoot());
    preferences.language = tag;
    file.Write(PreferencesToJson(preferences));
}

void PreferencesManager::ChooseSoundVolume() {
    // The flag is not cleared here, so a slider that calls this many times causes a single write.
    if (!preferences.soundVolumeChosen) {
        preferences.soundVolumeChosen = true;
        file.Write(PreferencesToJson(preferences));
    }
}

void PreferencesManager::SetQuickOpen(bool on) {
    preferences.quickOpen = on;
    file.Write(PreferencesToJson(preferences));
}

// The value is stored unchecked, so the caller must pass an allowed one: with 30 in the file,
// PreferencesFromJson would refuse it at the next start.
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
    // The player's choice wins in both directions: a stored false lets the reel slide even when
    // the system asks for less motion.
    return manager != nullptr &&
           manager->preferences.reduceMotion.value_or(manager->GetPlatform().reducedMotion);
}

// Without a manager this is false, so the opening is not shortened on its account.
bool PreferencesManager::QuickOpen() {
    const PreferencesManager* manager = instance.Get();
    return manager != nullptr && manager->preferences.quickOpen;
}
