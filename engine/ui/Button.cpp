#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::Clicked(const PointerEvent&) {
    if (Interactable() && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::RemapReferences(const CopyMap& map) {
    Control::RemapReferences(map);
    onClick.RemapReferences(map);
}

} // namespace Engine::UI
