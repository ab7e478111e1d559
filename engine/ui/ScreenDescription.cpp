/*
 * Describes the screen as a flat list of named items with roles, areas and values. DescribeScreen
 * first turns each control the keyboard focus can reach into an item, named by its AccessibleName
 * or by the labels drawn inside it. It then adds the readable labels that stand outside controls
 * and are visible, and sorts everything together by area.
 */
#include "engine/ui/ScreenDescription.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/AccessibleName.h"
#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/Placement.h"
#include "engine/ui/ReadingOrder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace Engine::UI {

namespace {

// The text without its tags, or empty when it holds nothing but symbols, punctuation and spaces.
std::string Readable(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>' && inTag) {
            // A '>' outside a tag falls through to the next branch and is kept as text.
            inTag = false;
        } else if (!inTag) {
            plain += c;
        }
    }
    bool worded = false;
    // One letter or digit settles it, so the scan stops there. "<i>OK</i>" yields "OK", while a
    // lone arrow (U+2192) lies in the symbol range and yields nothing.
    for (std::size_t at = 0; at < plain.size() && !worded;) {
        const Text::Utf8Scalar scalar = Text::DecodeUtf8Scalar(std::string_view(plain).substr(at));
        const char32_t c = scalar.value;
        const bool ascii = c < 0x80;
        const bool symbol = c >= 0x2000 && c < 0x2c00;
        worded = ascii ? std::isalnum(static_cast<int>(c)) != 0 : !symbol;
        // Moves on by at least one byte, so a zero length cannot stall the loop.
        at += scalar.length > 0 ? scalar.length : 1;
    }
    return worded ? plain : std::string();
}

const Control* ControlAbove(const SceneObject& object) {
    // Starts at the object itself, so a label on the control's own object counts as belonging to
    // it.
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        for (const auto& component : node->Components()) {
            if (auto* control = dynamic_cast<const Control*>(component.get())) {
                return control;
            }
        }
    }
    return nullptr;
}

bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

std::string NameOf(InterfaceSystem& system, const Control& control) {
    // A given name replaces the label texts entirely.
    if (const auto* given = control.Object().GetComponent<AccessibleName>()) {
        return given->Name();
    }
    std::string name;
    // Only drawn labels count, so hidden text stays out of the name. Texts are joined with a space
    // in the order DrawnGraphics lists them.
    for (Graphic* graphic : system.DrawnGraphics()) {
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (label == nullptr || !IsWithin(label->Object(), control.Object())) {
            continue;
        }
        if (std::string text = Readable(label->Text()); !text.empty()) {
            name += (name.empty() ? "" : " ") + text;
        }
    }
    return name;
}

AccessibleItem ItemOf(InterfaceSystem& system, Control& control, const Control* focused) {
    AccessibleItem item;
    item.role = AccessibleItem::Role::Button;
    item.name = NameOf(system, control);
    // Requires a Placement on the control's object. The area is that of the last layout pass.
    item.area = Placement::Of(control.Object())->PixelArea();
    item.focused = &control == focused;
    item.control = &control;
    if (const auto* toggle = dynamic_cast<const Toggle*>(&control)) {
        item.role = AccessibleItem::Role::Checkbox;
        item.checked = toggle->IsOn();
    } else if (const auto* slider = dynamic_cast<const Slider*>(&control)) {
        item.role = AccessibleItem::Role::Slider;
        item.value = slider->Value();
        item.minValue = slider->minValue;
        item.maxValue = slider->maxValue;
        const float tenth = (slider->maxValue - slider->minValue) / 10;
        // A whole-number slider must move by at least 1: a range of 0 to 4 has a tenth of 0.4,
        // which rounds to 0 and is raised to 1. A range of 0 to 100 steps by 10.
        item.step = slider->wholeNumbers ? std::max(1.0f, std::round(std::abs(tenth))) : tenth;
    }
    return item;
}

} // namespace

// Leaves out `control`, so two items that read the same are equal even when they come from
// different controls.
bool AccessibleItem::SameAs(const AccessibleItem& other) const {
    return role == other.role && name == other.name && area == other.area &&
           checked == other.checked && value == other.value && minValue == other.minValue &&
           maxValue == other.maxValue && step == other.step && focused == other.focused;
}

std::vector<AccessibleItem> DescribeScreen(InterfaceSystem& system) {
    const KeyboardFocus& focus = system.Events().Focus();
    std::vector<AccessibleItem> items;
    for (Control* control : focus.Reachable()) {
        items.push_back(ItemOf(system, *control, focus.Focused()));
    }
    for (Graphic* graphic : system.DrawnGraphics()) {
        const auto* label = dynamic_cast<const Label*>(graphic);
        if (label == nullptr || ControlAbove(label->Object()) != nullptr) {
            continue;
        }
        std::optional<InterfaceSystem::DrawnPlace> place = system.DrawnPlaceOf(*graphic);
        // A label without a drawn place gets an empty rectangle and is dropped by the next check.
        const Draw::Rect visible = place ? place->area.Intersection(place->clip) : Draw::Rect{};
        if (visible.width <= 0 || visible.height <= 0) {
            continue;
        }
        // Covered by what does not hold it (a dialog's shade over the screen).
        const Graphic* top = system.GraphicAt(visible.Center());
        // Only the centre of the visible part is tested. A panel that holds the label may be the
        // top graphic there, so a hit on the label's own object or an ancestor does not count as
        // covering.
        if (top != nullptr && !IsWithin(label->Object(), top->Object())) {
            continue;
        }
        std::string text = Readable(label->Text());
        if (!text.empty()) {
            AccessibleItem item;
            item.name = std::move(text);
            // The whole area, not just the visible part. `place` has a value here, since an empty
            // one was skipped above.
            item.area = place->area;
            items.push_back(std::move(item));
        }
    }
    // Controls and labels were gathered separately; sorting mixes them by position, so a caption
    // comes next to the control it stands beside.
    SortInReadingOrder(items, [](const AccessibleItem& item) { return item.area; });
    return items;
}

} // namespace Engine::UI
