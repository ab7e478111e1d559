#pragma once

#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Toggle.h"

// The preferences a settings toggle can stand for.
enum class PreferenceChoice { QuickOpen, ReduceMotion };

// A settings toggle of the preferences (quick open, reduce motion): shows the choice in force
// whenever it is shown, and stores the player's change with the click.
class PreferenceSetting : public Engine::ComponentOf<PreferenceSetting> {
public:
    Engine::WeakRef<Engine::UI::Toggle> toggle;
    ENGINE_REFERENCES(toggle)
    PreferenceChoice choice = PreferenceChoice::QuickOpen;

    void Store(bool on);

protected:
    void OnEnable() override;
};
