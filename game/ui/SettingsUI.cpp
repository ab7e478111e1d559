#include "game/ui/SettingsUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"
#include "engine/text/NumberFormat.h"
#include "game/audio/AudioManager.h"
#include "game/economy/CaseManager.h"
#include "game/preferences/PreferencesManager.h"
#include "game/save/SaveLoadManager.h"
#include "game/ui/ScreenIndex.h"
#include "game/ui/ThisResolutionUI.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/UIManager.h"

#include <string>
#include <unordered_set>

Engine::WeakRef<SettingsUI> SettingsUI::instance;

namespace {

std::string SizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

void SettingsUI::OnCreate() {
    Engine::ClaimInstanceSlot(instance, *this);
}

std::string SettingsUI::VolumeText(float volume, const Engine::Text::Culture& culture) {
    const float percent = volume * 100;
    return Engine::Text::FormatFixed(percent, 0, culture);
}

std::vector<Engine::Resolution>
SettingsUI::OnePerHeight(const std::vector<Engine::Resolution>& listed) {
    std::vector<Engine::Resolution> kept;
    std::unordered_set<int> heights;
    for (const Engine::Resolution& resolution : listed) {
        if (heights.insert(resolution.height).second) {
            kept.push_back(resolution);
        }
    }
    return kept;
}

void SettingsUI::ShowTab(int tab) {
    // One click for the whole switch: the tab silently, then the screen with the click.
    settingsUIManager->ChangeUI(tab, false);
    mainUIManager->ChangeUI(Screen::settings, true);
}

void SettingsUI::LoadAudioSettingsUI() {
    AudioManager& audio = *AudioManager::instance;
    const bool soundOn = audio.soundOn;
    const bool musicOn = audio.musicOn;
    const float soundVolume = audio.soundVolume;
    const float musicVolume = audio.musicVolume;
    // Each of these runs its control's handler when the shown value changes: a toggle flips its
    // flag (with a click and a save), a slider stores its volume (with a save). The sliders show
    // the volumes as they are heard, a saved 1.5 or NaN included.
    soundToggle->SetIsOn(soundOn);
    showingAudioSettings = true;
    soundSlider->SetValue(audio.AppliedSoundVolume());
    showingAudioSettings = false;
    soundSliderValueText->SetText(VolumeText(audio.AppliedSoundVolume(), GetPlatform().culture));
    musicToggle->SetIsOn(audio.musicOn);
    musicSlider->SetValue(audio.AppliedMusicVolume());
    musicSliderValueText->SetText(VolumeText(audio.AppliedMusicVolume(), GetPlatform().culture));
    // Undo the controls' changes: opening the tab never changes the settings.
    audio.soundOn = soundOn;
    audio.musicOn = musicOn;
    audio.soundVolume = soundVolume;
    audio.musicVolume = musicVolume;
    SaveLoadManager::instance->Save();
    ShowTab(SettingsTab::audio);
}

void SettingsUI::UpdateSoundVolume() {
    // The tab shows the volume by setting the slider: that is not the player's choice, and the
    // sounds keep what they are heard at (a new save's authored mix).
    if (showingAudioSettings) {
        return;
    }
    AudioManager& audio = *AudioManager::instance;
    audio.UpdateSoundVolume(soundSlider->Value());
    if (PreferencesManager* preferences = PreferencesManager::instance.Get()) {
        preferences->ChooseSoundVolume();
    }
    soundSliderValueText->SetText(VolumeText(audio.AppliedSoundVolume(), GetPlatform().culture));
}

void SettingsUI::UpdateMusicVolume() {
    AudioManager& audio = *AudioManager::instance;
    audio.UpdateMusicVolume(musicSlider->Value());
    musicSliderValueText->SetText(VolumeText(audio.AppliedMusicVolume(), GetPlatform().culture));
}

void SettingsUI::LoadVideoSettingsUI() {
    const bool fullScreen = GetPlatform().display->FullScreen();
    resolutionDropdown->dropdownTitleText->SetText(
        SizeText(GetPlatform().display->Width(), GetPlatform().display->Height()));
    // A change here runs ToggleFullscreen, which flips the display; the next line puts it back.
    fullscreenToggle->SetIsOn(fullScreen);
    GetPlatform().display->SetFullScreen(fullScreen);
    ShowTab(SettingsTab::video);
}

void SettingsUI::ResolutionDropdown() {
    if (resolutionDropdown->dropdownLayout->ActiveSelf()) {
        return;
    }
    Engine::SceneObject& layout = *resolutionLayout;
    Engine::Scene& scene = GetScene();
    for (std::size_t i = 0; i < layout.ChildCount(); ++i) {
        Engine::SceneObject& entry = layout.Child(i);
        // Destruction waits for the end of the frame; hidden now, the old entries are not drawn
        // beside the new ones.
        entry.SetActive(false);
        scene.Destroy(entry);
    }
    resolutions = OnePerHeight(GetPlatform().display->Resolutions());
    for (std::size_t i = 0; i < resolutions->size(); ++i) {
        const Engine::Resolution& resolution = (*resolutions)[i];
        Engine::SceneObject& entry = scene.Copy(*resolutionUIPrefab, &layout);
        auto& shown = *entry.GetComponent<ThisResolutionUI>();
        shown.resolutionText->SetText(SizeText(resolution.width, resolution.height));
        shown.resolutionIndex = static_cast<std::int32_t>(i);
    }
}

void SettingsUI::ToggleFullscreen() {
    GetPlatform().display->SetFullScreen(!GetPlatform().display->FullScreen());
}

void SettingsUI::LoadOtherSettingsUI() {
    ShowTab(SettingsTab::other);
}

void SettingsUI::ShowResetInventoryWarningUI() {
    AudioManager::instance->PlaySound("UIClick");
    resetInventoryWarningUI->SetActive(true);
}

void SettingsUI::HideResetInventoryWarningUI() {
    AudioManager::instance->PlaySound("UIClick");
    resetInventoryWarningUI->SetActive(false);
}

void SettingsUI::ResetInventory() {
    AudioManager::instance->PlaySound("UIClick");
    for (const auto& caseRecord : *CaseManager::instance->casesSaveData) {
        // A record read from a file may lack its list: it holds no counts to clear.
        if (caseRecord == nullptr || caseRecord->skins == nullptr) {
            continue;
        }
        for (const auto& skinRecord : *caseRecord->skins) {
            if (skinRecord != nullptr) {
                skinRecord->amountOwned = 0;
            }
        }
    }
    SaveLoadManager::instance->Save();
    HideResetInventoryWarningUI();
}
