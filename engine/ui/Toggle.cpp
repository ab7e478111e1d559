/*
 * Holds an on/off state, mirrors it in the checkmark's enabled flag and announces changes made
 * through SetIsOn, which clicks go through as well.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) {
        return;
    }
    isOn = value;
    ShowCheckmark();
    onValueChanged.Invoke(GetScene().GetLog(), isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowCheckmark();
}

void Toggle::Clicked(const PointerEvent&) {
    if (Interactable() && IsActiveAndEnabled()) {
        SetIsOn(!isOn);
    }
}

void Toggle::ShowCheckmark() {
    if (Graphic* mark = checkmark.Get()) {
        mark->SetEnabled(isOn);
    }
}

void Toggle::OnCreate() {
    Control::OnCreate();
    // Brings the checkmark in line with the initial state without running handlers.
    ShowCheckmark();
}

} // namespace Engine::UI
