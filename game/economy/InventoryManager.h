#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

// Holds the inventory capacity: at inventoryMaxSize owned copies the inventory is full.
class InventoryManager : public Engine::ComponentOf<InventoryManager> {
public:
    int inventoryMaxSize = 0;
    static Engine::WeakRef<InventoryManager> instance;

    // The number of owned copies over the whole catalog; counts of 0 or less add nothing.
    static int CountSkins();

protected:
    void OnCreate() override;
};
