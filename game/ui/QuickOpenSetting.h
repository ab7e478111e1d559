#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Toggle.h"

// The settings' quick open toggle: shows the stored choice whenever it is shown, and stores the
// player's change with the click.
class QuickOpenSetting : public Engine::ComponentOf<QuickOpenSetting> {
public:
    Engine::WeakRef<Engine::UI::Toggle> quickOpenToggle;
    ENGINE_REFERENCES(quickOpenToggle)

    void ToggleQuickOpen(bool on);

protected:
    void OnEnable() override;
};
