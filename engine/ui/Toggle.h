#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/HandlerList.h"

namespace Engine::UI {

// An on/off control. A click flips it; whenever the value it shows changes, by a click or by
// code, the change handlers run once with the new value. Setting the value it already shows runs
// nothing. The checkmark graphic is drawn while the toggle is on.
class Toggle : public ComponentOf<Toggle, Control> {
public:
    HandlerList<bool> onValueChanged;
    WeakRef<Graphic> checkmark;
    ENGINE_REFERENCES(onValueChanged, checkmark)

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    // For authoring: shows the value without running the handlers.
    void SetIsOnWithoutNotify(bool value);

    void Clicked(const PointerEvent& event) override;

protected:
    void OnCreate() override;

private:
    void ShowCheckmark();

    bool isOn = false;
};

} // namespace Engine::UI
