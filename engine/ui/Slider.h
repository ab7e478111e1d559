#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Placement.h"

namespace Engine::UI {

// A value between a minimum and a maximum, set by pressing or dragging along the slider from left
// (minimum) to right (maximum), or by code. Whenever the value it shows changes, the change
// handlers run once with the new value; setting the value it already shows runs nothing. The
// fill reaches from the left edge to the value, the handle stands at it.
class Slider : public ComponentOf<Slider, Control> {
public:
    HandlerList<float> onValueChanged;
    WeakRef<Placement> fill;
    WeakRef<Placement> handle;
    ENGINE_REFERENCES(onValueChanged, fill, handle)
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    float Value() const { return value; }
    // Clamped to the range (and rounded with wholeNumbers) before it is compared and shown.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float NormalizedValue() const;

    unsigned PointerInterests() const override {
        return HoverInterest | PressInterest | DragInterest;
    }
    void Pressed(const PointerEvent& event) override;
    void Dragged(const PointerEvent& event) override;
    // The keys move the value by a tenth of the range (a whole number at least with
    // wholeNumbers); a press of Enter leaves it.
    bool Step(int direction) override;
    void Submit() override {}

protected:
    void OnCreate() override;

private:
    float Constrained(float newValue) const;
    void SetFromPointer(const PointerEvent& event);
    void ShowValue();

    float value = 0;
};

} // namespace Engine::UI
