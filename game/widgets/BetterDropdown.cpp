#include "game/widgets/BetterDropdown.h"

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"

void BetterDropdown::OnCreate() {
    const float ownHeight = Engine::UI::Placement::Of(Object())->Size().y;
    const float panelHeight = Engine::UI::Placement::Of(*dropdownLayout)->Size().y;
    dropdownLayout->SetLocalPosition({0, -0.5f * ownHeight - 0.5f * panelHeight, 0});
}

void BetterDropdown::OnEnable() {
    dropdownLayout->SetActive(false);
}

void BetterDropdown::OnFrame() {
    Engine::SceneObject& panel = *dropdownLayout;
    const Engine::UI::EventSystem& events =
        GetScene().System<Engine::UI::InterfaceSystem>().Events();
    // A press on a control selects it (an entry or the title button handles its own press); a
    // press anywhere else on the interface leaves nothing selected and closes the list.
    if (panel.ActiveSelf() && events.PressedThisFrame() && events.IsPointerOverInterface() &&
        events.Selected() == nullptr) {
        panel.SetActive(false);
    }
}

void BetterDropdown::ToggleDropDown() {
    dropdownLayout->SetActive(!dropdownLayout->ActiveSelf());
}
