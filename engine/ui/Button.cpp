#include "engine/ui/Button.h"

namespace Engine::UI {

void Button::Clicked(const PointerEvent&) {
    if (Interactable() && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

} // namespace Engine::UI
