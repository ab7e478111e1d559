/*
 * Ties one toggle to the preference named by `choice`, reading it on enable and writing it in
 * Store; any value but QuickOpen means reduce motion.
 */
#include "game/ui/PreferenceSetting.h"

#include "game/audio/AudioManager.h"
#include "game/preferences/PreferencesManager.h"

void PreferenceSetting::OnEnable() {
    if (Engine::UI::Toggle* shown = toggle.Get()) {
        // Set without notifying, so showing the stored value does not run the toggle's change
        // handler.
        shown->SetIsOnWithoutNotify(choice == PreferenceChoice::QuickOpen
                                        ? PreferencesManager::QuickOpen()
                                        : PreferencesManager::ReduceMotion());
    }
}

void PreferenceSetting::Store(bool on) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
    PreferencesManager* manager = PreferencesManager::instance.Get();
    // Without a manager the click may still sound, but nothing is stored.
    if (manager == nullptr) {
        return;
    }
    if (choice == PreferenceChoice::QuickOpen) {
        manager->SetQuickOpen(on);
    } else {
        manager->SetReduceMotion(on);
    }
}
