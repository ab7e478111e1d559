#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Button.h"

// Keeps the remove-advertisements button disabled once advertisements are removed, checked on
// every interface pass.
class StoreUI : public Engine::ComponentOf<StoreUI> {
public:
    Engine::WeakRef<Engine::UI::Button> removedAdvertisementsButton;
    ENGINE_REFERENCES(removedAdvertisementsButton)

protected:
    void OnInterfacePass() override;
};
