#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Label.h"

class BetterDropdown;

// One entry of a drop-down of fixed choices: pressing it closes the drop-down's list and hands
// its choice to the handlers (the screen that owns the drop-down).
class DropdownChoice : public Engine::ComponentOf<DropdownChoice> {
public:
    Engine::UI::HandlerList<int> onChosen;
    Engine::WeakRef<BetterDropdown> dropdown;
    // The entry's caption.
    Engine::WeakRef<Engine::UI::Label> choiceText;
    ENGINE_REFERENCES(onChosen, dropdown, choiceText)
    int choice = 0;

    // Bound to the entry's button.
    void Choose();
};
