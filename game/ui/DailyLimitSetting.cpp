#include "game/ui/DailyLimitSetting.h"

#include "game/audio/AudioManager.h"
#include "game/preferences/PreferencesManager.h"

void DailyLimitSetting::OnEnable() {
    dailyLimitTitleText->SetText(LimitText(PreferencesManager::DailyLimit()));
}

void DailyLimitSetting::ChooseLimit(int limit) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
    if (PreferencesManager* manager = PreferencesManager::instance.Get()) {
        manager->SetDailyLimit(limit);
    }
    dailyLimitTitleText->SetText(LimitText(limit));
    dailyLimitLayout->SetActive(false);
}

std::string DailyLimitSetting::LimitText(int limit) {
    return limit == 0 ? "Off" : std::to_string(limit);
}
