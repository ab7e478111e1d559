#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/HandlerList.h"

namespace Engine::UI {

// Runs its click handlers when it is clicked while interactable.
class Button : public ComponentOf<Button, Control> {
public:
    HandlerList<> onClick;

    void Clicked(const PointerEvent& event) override;

protected:
    void RemapReferences(const CopyMap& map) override;
};

} // namespace Engine::UI
