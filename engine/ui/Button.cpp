/*
 * Passes a click on to the handlers, with the scene's log, unless disabled.
 */
#include "engine/ui/Button.h"

#include "engine/core/Scene.h"

namespace Engine::UI {

void Button::Clicked(const PointerEvent&) {
    if (Interactable() && IsActiveAndEnabled()) {
        onClick.Invoke(GetScene().GetLog());
    }
}

} // namespace Engine::UI
