#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Label.h"

// A drop-down: a title that shows the current choice and a list panel, its child, that opens
// right below it. The list starts closed whenever the drop-down is shown, and a press anywhere
// else on the interface closes it.
class BetterDropdown : public Engine::ComponentOf<BetterDropdown> {
public:
    Engine::WeakRef<Engine::UI::Label> dropdownTitleText;
    // The list panel: shown while the list is open.
    Engine::WeakRef<Engine::SceneObject> dropdownLayout;
    ENGINE_REFERENCES(dropdownTitleText, dropdownLayout)

    void ToggleDropDown();

protected:
    // Puts the panel's top edge on the drop-down's bottom edge (both centred on their pivots).
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
};
