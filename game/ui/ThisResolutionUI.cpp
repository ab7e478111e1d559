/*
 * Applies the resolution of a pressed list entry: the entry's index is looked up in the list held
 * by SettingsUI, the display is switched, and the drop-down is retitled and closed.
 */
#include "game/ui/ThisResolutionUI.h"

#include "engine/platform/Platform.h"
#include "game/ui/SettingsUI.h"
#include "game/widgets/BetterDropdown.h"

#include <stdexcept>
#include <string>

void ThisResolutionUI::ChangeResolution() {
    SettingsUI& settings = *SettingsUI::instance;
    // A negative index is refused before the cast below would turn it into a huge one; an index
    // past the end is caught by at(), which also throws std::out_of_range.
    if (!settings.resolutions || resolutionIndex < 0) {
        throw std::out_of_range("resolution " + std::to_string(resolutionIndex) +
                                " is not in the list");
    }
    const Engine::Resolution r =
        settings.resolutions->at(static_cast<std::size_t>(resolutionIndex));
    Engine::DisplayDevice& display = *GetPlatform().display;
    display.SetResolution(r.width, r.height, display.FullScreen());
    BetterDropdown& dropdown = *settings.resolutionDropdown;
    dropdown.dropdownTitleText->SetText(std::to_string(r.width) + "x" + std::to_string(r.height));
    dropdown.dropdownLayout->SetActive(false);
}
