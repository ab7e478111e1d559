/*
 * Applies a picked language through the preferences manager, or straight to the platform's texts
 * when there is none, then closes the list and rewrites the title from what is now chosen.
 */
#include "game/ui/LanguageSetting.h"

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/TranslatedText.h"
#include "game/audio/AudioManager.h"
#include "game/preferences/PreferencesManager.h"

void LanguageSetting::OnEnable() {
    ShowTitle();
}

void LanguageSetting::ChooseLanguage(const std::string& tag) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlaySound("UIClick");
    }
    if (PreferencesManager* manager = PreferencesManager::instance.Get()) {
        manager->SetLanguage(tag);
    } else {
        // With no manager, the tag is chosen before the refresh, so the scene's texts are looked
        // up in the new language.
        GetPlatform().texts.Choose(tag);
        Engine::UI::RefreshTranslatedTexts(GetScene().TreeRoot());
    }
    if (BetterDropdown* dropdown = languageDropdown.Get()) {
        dropdown->dropdownLayout->SetActive(false);
    }
    ShowTitle();
}

void LanguageSetting::ShowTitle() {
    const Engine::Text::Texts& texts = GetPlatform().texts;
    const Engine::Text::MessageCatalog* chosen = texts.CatalogFor(texts.Chosen());
    // A chosen tag that has no catalog gets the system title too, just like the empty tag.
    languageDropdown->dropdownTitleText->SetText(texts.Chosen().empty() || chosen == nullptr
                                                     ? texts.Get("settings.language.system")
                                                     : chosen->Name());
}
