/*
 * Links the quick open toggle with the stored preference in both directions, doing without the
 * toggle, audio or preferences object if it is absent.
 */
#include "game/ui/QuickOpenSetting.h"

#include "game/audio/AudioManager.h"
#include "game/preferences/PreferencesManager.h"

void QuickOpenSetting::OnEnable() {
    if (Engine::UI::Toggle* toggle = quickOpenToggle.Get()) {
        // Set without notifying, so that showing the screen does not count as a player's change.
        toggle->SetIsOnWithoutNotify(PreferencesManager::QuickOpen());
    }
}

void QuickOpenSetting::ToggleQuickOpen(bool on) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
    if (PreferencesManager* manager = PreferencesManager::instance.Get()) {
        manager->SetQuickOpen(on);
    }
}
