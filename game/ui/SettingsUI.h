#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/display/Resolution.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/widgets/BetterDropdown.h"
#include "game/widgets/UIManager.h"

#include <optional>
#include <vector>

namespace Engine::Text {
class Culture;
}

// The settings screen: fills its three tabs (audio, video, other) and carries out their controls.
// The audio settings live in the audio manager, the video settings in the display; the screen
// keeps nothing of its own but the resolutions its drop-down offers.
class SettingsUI : public Engine::ComponentOf<SettingsUI> {
public:
    Engine::WeakRef<UIManager> mainUIManager;
    // Tab 0 audio, 1 video, 2 other.
    Engine::WeakRef<UIManager> settingsUIManager;
    Engine::WeakRef<Engine::UI::Toggle> soundToggle;
    Engine::WeakRef<Engine::UI::Slider> soundSlider;
    Engine::WeakRef<Engine::UI::Label> soundSliderValueText;
    Engine::WeakRef<Engine::UI::Toggle> musicToggle;
    Engine::WeakRef<Engine::UI::Slider> musicSlider;
    Engine::WeakRef<Engine::UI::Label> musicSliderValueText;
    Engine::WeakRef<BetterDropdown> resolutionDropdown;
    // The list inside the drop-down's panel; its children are the entries of the last opening.
    Engine::WeakRef<Engine::SceneObject> resolutionLayout;
    // One entry: ThisResolutionUI and a button bound to its ChangeResolution.
    Engine::WeakRef<Engine::SceneObject> resolutionUIPrefab;
    Engine::WeakRef<Engine::UI::Toggle> fullscreenToggle;
    Engine::WeakRef<Engine::SceneObject> resetInventoryWarningUI;
    ENGINE_REFERENCES(mainUIManager, settingsUIManager, soundToggle, soundSlider,
                      soundSliderValueText, musicToggle, musicSlider, musicSliderValueText,
                      resolutionDropdown, resolutionLayout, resolutionUIPrefab, fullscreenToggle,
                      resetInventoryWarningUI)
    static Engine::WeakRef<SettingsUI> instance;
    // What the drop-down offers, one per height; none before the list is first opened. Entries
    // point into it by index.
    std::optional<std::vector<Engine::Resolution>> resolutions;

    // Shows the audio settings (the volumes as they are heard), saves, and switches to the audio
    // tab of the settings screen. Setting the controls runs their handlers, which flip the two
    // flags and may store the shown volumes; the settings are put back as they were.
    void LoadAudioSettingsUI();
    void UpdateSoundVolume();
    void UpdateMusicVolume();
    // Shows the running display's size and full-screen state, and switches to the video tab.
    void LoadVideoSettingsUI();
    // Rebuilds the list of resolutions, unless the list is open (the title button then closes it).
    void ResolutionDropdown();
    void ToggleFullscreen();
    void LoadOtherSettingsUI();
    void ShowResetInventoryWarningUI();
    void HideResetInventoryWarningUI();
    // Sets every owned count to 0 and saves; the wallet and the settings stay.
    void ResetInventory();

    // The resolutions kept from what the display lists: the first of each height, in the order
    // each height first appears.
    static std::vector<Engine::Resolution>
    OnePerHeight(const std::vector<Engine::Resolution>& listed);
    // A volume as the labels show it: × 100, no decimals ("F0").
    static std::string VolumeText(float volume, const Engine::Text::Culture& culture);

protected:
    void OnCreate() override;

private:
    void ShowTab(int tab);

    // While the audio tab sets its controls from the settings.
    bool showingAudioSettings = false;
};
