#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceiver.h"

namespace Engine::UI {

enum class ControlState { Normal, Hovered, Pressed, Disabled };

// The colours a control tints its target graphic with in each state.
struct ControlColors {
    Engine::Color normal{1, 1, 1, 1};
    Engine::Color hovered{0.96f, 0.96f, 0.96f, 1};
    Engine::Color pressed{0.78f, 0.78f, 0.78f, 1};
    Engine::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls the pointer works: an interactable flag and the visible states normal,
// hovered, pressed and disabled, shown by tinting the target graphic. A control that is not
// interactable ignores the pointer. Pressing an interactable control selects it in the event
// system.
class Control : public ReferencesOf<Control>, public PointerReceiver {
public:
    WeakRef<Graphic> targetGraphic;
    ControlColors colors;
    ENGINE_REFERENCES(targetGraphic)

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    ControlState State() const;

    unsigned PointerInterests() const override { return HoverInterest | PressInterest; }
    void PointerEntered(const PointerEvent& event) override;
    void PointerLeft(const PointerEvent& event) override;
    void Pressed(const PointerEvent& event) override;
    void Released(const PointerEvent& event) override;

    // Whether the keyboard focus stops here (while interactable).
    virtual bool TakesFocus() const { return true; }
    // The keyboard's press (Enter, Space, a controller's A): what a click in the middle does.
    virtual void Submit();
    // Left (-1) or Right (+1) on the focused control: true when the control used it.
    virtual bool Step(int) { return false; }

protected:
    Control() = default;
    Control(const Control& other);

    void ApplyState();
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool interactable = true;
    bool hovered = false;
    bool held = false;
};

} // namespace Engine::UI
