/*
 * Shows the daily limit either as a plain number or, for 0, through a translated text component on
 * the same label, and stores a new choice in the preferences.
 */
#include "game/ui/DailyLimitSetting.h"

#include "engine/ui/TranslatedText.h"
#include "game/audio/AudioManager.h"
#include "game/preferences/PreferencesManager.h"

void DailyLimitSetting::OnEnable() {
    ShowLimit(*dailyLimitTitleText, PreferencesManager::DailyLimit());
}

void DailyLimitSetting::ChooseLimit(int limit) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
    if (PreferencesManager* manager = PreferencesManager::instance.Get()) {
        manager->SetDailyLimit(limit);
    }
    // Shows the chosen value itself, so the title is right even without a preferences manager.
    ShowLimit(*dailyLimitTitleText, limit);
    dailyLimitLayout->SetActive(false);
}

void DailyLimitSetting::ShowLimit(Engine::UI::Label& label, int limit) {
    auto* translated = label.Object().GetComponent<Engine::UI::TranslatedText>();
    if (limit == 0) {
        if (translated == nullptr) {
            translated = &label.Object().AddComponent<Engine::UI::TranslatedText>();
        }
        translated->SetKey("settings.daily_limit.off");
        return;
    }
    // The key is cleared before the number is written, so that the label is no longer tied to the
    // translated "off" text.
    if (translated != nullptr) {
        translated->SetKey("");
    }
    label.SetText(std::to_string(limit));
}
