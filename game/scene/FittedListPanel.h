#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Placement.h"

#include <optional>

// Sizes a list panel to its entries, from one row up to `maxHeight`, keeping its top edge where
// it was first placed: a short list opens short, a long one scrolls inside the tallest panel. It
// sits on an object that stays shown while the panel opens and closes, so that the panel has its
// size in the very frame it opens.
class FittedListPanel : public Engine::ComponentOf<FittedListPanel> {
public:
    Engine::WeakRef<Engine::UI::Placement> panel;
    // The list's grid; its active children are the entries.
    Engine::WeakRef<Engine::UI::GridLayout> list;
    ENGINE_REFERENCES(panel, list)
    // Between the panel's edges and the list, on every side.
    float inset = 8;
    float maxHeight = 300;

protected:
    void OnInterfacePass() override;

private:
    std::optional<float> top;
};
