#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

#include <cstdint>

// One entry of the resolution list: its text and where its resolution stands in the list of
// the settings screen's last opening.
class ThisResolutionUI : public Engine::ComponentOf<ThisResolutionUI> {
public:
    Engine::WeakRef<Engine::UI::Label> resolutionText;
    ENGINE_REFERENCES(resolutionText)
    std::int32_t resolutionIndex = 0;

    // Switches the display to the entry's size, keeping its full-screen state, shows the size in
    // the drop-down's title and closes the list.
    void ChangeResolution();
};
