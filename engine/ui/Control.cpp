/*
 * Turns pointer callbacks into a hovered and a held flag and shows the outcome as a tint on the
 * target graphic. State() works the visible state out of the flags each time, so a handler changes
 * its flag first and calls ApplyState() after. The event system calls the pointer handlers, and
 * Pressed() reports back to it to select the control.
 */
#include "engine/ui/Control.h"

#include "engine/core/CopyMap.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Placement.h"

namespace Engine::UI {

// The hover and held flags start false, so a copy of a pressed control is not pressed.
Control::Control(const Control& other)
    : ReferencesOf(other), PointerReceiver(other), targetGraphic(other.targetGraphic),
      colors(other.colors), interactable(other.interactable) {}

void Control::SetInteractable(bool value) {
    if (interactable == value) {
        return;
    }
    interactable = value;
    if (!interactable) {
        held = false;
    }
    ApplyState();
}

ControlState Control::State() const {
    // Hover is still tracked while disabled, so a control enabled under the pointer turns Hovered
    // at once.
    if (!interactable) {
        return ControlState::Disabled;
    }
    if (held) {
        return ControlState::Pressed;
    }
    return hovered ? ControlState::Hovered : ControlState::Normal;
}

void Control::ApplyState() {
    Graphic* graphic = targetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    switch (State()) {
    case ControlState::Normal:
        graphic->SetTint(colors.normal);
        break;
    case ControlState::Hovered:
        graphic->SetTint(colors.hovered);
        break;
    case ControlState::Pressed:
        graphic->SetTint(colors.pressed);
        break;
    case ControlState::Disabled:
        graphic->SetTint(colors.disabled);
        break;
    }
}

void Control::PointerEntered(const PointerEvent&) {
    hovered = true;
    ApplyState();
}

void Control::PointerLeft(const PointerEvent&) {
    hovered = false;
    ApplyState();
}

void Control::Pressed(const PointerEvent&) {
    if (!interactable) {
        return;
    }
    held = true;
    GetScene().System<InterfaceSystem>().Events().SetSelected(this);
    ApplyState();
}

void Control::Released(const PointerEvent&) {
    held = false;
    ApplyState();
}

void Control::Submit() {
    // Without a placement both positions stay at their defaults.
    PointerEvent event;
    if (const Placement* placement = Placement::Of(Object())) {
        event.position = event.pressPosition = placement->PixelArea().Center();
    }
    Clicked(event);
}

void Control::OnCreate() {
    ApplyState();
}

void Control::OnEnable() {
    ApplyState();
}

void Control::OnDisable() {
    hovered = false;
    held = false;
    ApplyState();
}

} // namespace Engine::UI
