/*
 * Pointer, keys and code all set the value through SetValue, which constrains it, moves the fill
 * and handle by their anchors, and then runs the handlers.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Placement.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float Slider::Constrained(float newValue) const {
    // The range may run backwards, but std::clamp needs its bounds in order.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    float constrained = std::clamp(newValue, low, high);
    return wholeNumbers ? std::round(constrained) : constrained;
}

void Slider::SetValue(float newValue) {
    float constrained = Constrained(newValue);
    // Compared once constrained: in a range of 0 to 1, setting 5 on a value of 1 runs nothing.
    if (constrained == value) {
        return;
    }
    // Stored and shown first, so a handler reads the new value.
    value = constrained;
    ShowValue();
    onValueChanged.Invoke(GetScene().GetLog(), value);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = Constrained(newValue);
    ShowValue();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) {
        return 0;
    }
    // A reversed range works too: 8 between 10 and 0 gives -2 / -10 = 0.2.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::ShowValue() {
    float t = NormalizedValue();
    if (Placement* bar = fill.Get()) {
        bar->anchorLow.x = 0;
        bar->anchorHigh.x = t;
    }
    if (Placement* knob = handle.Get()) {
        knob->anchorLow.x = t;
        knob->anchorHigh.x = t;
    }
}

void Slider::SetFromPointer(const PointerEvent& event) {
    const Placement* own = Placement::Of(Object());
    if (own == nullptr || !own->LaidOut() || own->PixelArea().width <= 0) {
        return;
    }
    const Draw::Rect& area = own->PixelArea();
    // For an area starting at 100 and 200 wide, a pointer at 150 gives 0.25, which is 2 in a range
    // of 0 to 8.
    float t = std::clamp((event.position.x - area.x) / area.width, 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::Pressed(const PointerEvent& event) {
    Control::Pressed(event);
    if (Interactable()) {
        SetFromPointer(event);
    }
}

void Slider::Dragged(const PointerEvent& event) {
    if (Interactable()) {
        SetFromPointer(event);
    }
}

bool Slider::Step(int direction) {
    float step = (maxValue - minValue) / 10;
    if (wholeNumbers) {
        // In a range of 0 to 4 a tenth is 0.4, which rounding would swallow, so the step becomes
        // 1. The sign is kept for a reversed range.
        step = std::max(1.0f, std::round(std::abs(step))) * (step < 0 ? -1.0f : 1.0f);
    }
    SetValue(value + static_cast<float>(direction) * step);
    return true;
}

void Slider::OnCreate() {
    Control::OnCreate();
    // Brings the initial value into range without running the handlers.
    value = Constrained(value);
    ShowValue();
}

} // namespace Engine::UI
