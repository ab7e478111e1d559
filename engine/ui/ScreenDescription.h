#pragma once

#include "engine/core/WeakRef.h"
#include "engine/draw/Rect.h"

#include <string>
#include <vector>

namespace Engine::UI {

class Control;
class InterfaceSystem;

// One thing of the screen as a screen reader is told of it.
struct AccessibleItem {
    enum class Role { Text, Button, Checkbox, Slider };
    Role role = Role::Text;
    std::string name;
    // Where it is drawn, in output pixels (y down).
    Draw::Rect area;
    // A checkbox's state.
    bool checked = false;
    // A slider's value, range and the step of one key.
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    float step = 0;
    // The keys' focus ring is on it.
    bool focused = false;
    // The control it stands for; empty for a text.
    WeakRef<Control> control;

    // Alike as a screen reader tells them (the control aside).
    bool SameAs(const AccessibleItem& other) const;
};

// The screen as the last layout placed it, in reading order: every control the keys reach (its
// name the AccessibleName on its object, else the texts of its labels joined), and every text
// shown outside a control and not covered. Tags (`<i>`) are taken out of texts, and texts of
// symbols alone (an arrow, a glyph of a tile) are left out: a screen reader would only spell
// them.
std::vector<AccessibleItem> DescribeScreen(InterfaceSystem& system);

} // namespace Engine::UI
