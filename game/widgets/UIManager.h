#pragma once

#include "engine/core/Component.h"
#include "game/widgets/UIList.h"

// A screen switcher: shows exactly one of its screens, chosen by index, and marks that screen's
// entry in the navigation bar. The game has two, the main one and the settings tabs.
class UIManager : public Engine::ComponentOf<UIManager> {
public:
    UIList uiObjects;
    ENGINE_REFERENCES(uiObjects)
    // The index last switched to; its start value is authored (0, the main menu).
    int selectedMenu = 0;

    // Plays the click "UIClick", then switches.
    void ChangeUI(int index);
    // Plays the click only when `playSound` is set, then switches. An index outside the list is
    // reported by the list before anything changes.
    void ChangeUI(int index, bool playSound);
};
