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
    // A button that runs nothing (one that only stops presses reaching what lies behind it) is
    // passed over.
    bool TakesFocus() const override { return onClick.Count() > 0; }
};

} // namespace Engine::UI
