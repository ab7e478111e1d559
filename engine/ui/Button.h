#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/HandlerList.h"

namespace Engine::UI {

// Runs its click handlers when it is clicked while interactable.
class Button : public ComponentOf<Button, Control> {
public:
    HandlerList<> onClick;
    ENGINE_REFERENCES(onClick)

    void Clicked(const PointerEvent& event) override;
};

} // namespace Engine::UI
