#include "game/scene/ControlFeedback.h"

#include "engine/core/CopyMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InterfaceSystem.h"

void ControlFeedback::OnInterfacePass() {
    Engine::UI::Control* target = control.Get();
    if (target == nullptr) {
        return;
    }
    const bool interactable = target->Interactable();
    if (Engine::UI::Label* label = caption.Get()) {
        label->SetColor(interactable ? captionColor : disabledCaptionColor);
    }
    if (Engine::UI::Outline* ring = focusRing.Get()) {
        const auto& events = Engine::UI::InterfaceSystem::Of(GetScene()).Events();
        const bool focused =
            interactable && (target->State() == Engine::UI::ControlState::Hovered ||
                             events.Selected() == target);
        if (ring->Enabled() != focused) {
            ring->SetEnabled(focused);
        }
    }
}

void ControlFeedback::RemapReferences(const Engine::CopyMap& map) {
    map.Remap(control);
    map.Remap(focusRing);
    map.Remap(caption);
}
