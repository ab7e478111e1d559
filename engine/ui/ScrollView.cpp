/*
 * Scrolls by writing the content's local position and leaves keeping it within reach to the
 * layout. Drags, wheel turns and BringIntoView only shift that position; PlaceContent, which is
 * given the content's size, then clamps it and records both rectangles for NormalizedPosition.
 * Positions set by code wait as pending values until then, because they mean nothing before the
 * sizes are known. The view is the content's driver while it is enabled.
 */
#include "engine/ui/ScrollView.h"

#include "engine/core/CopyMap.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Placement.h"

#include <algorithm>

namespace Engine::UI {

// Before the first layout, or with nothing hidden on an axis, the answer is the upper-left corner.
// With 200 units hidden and the content's top 50 above the view's, y is 1 - 50 / 200 = 0.75. A
// pending value comes back as it was set, not yet clamped.
Vector2 ScrollView::NormalizedPosition() const {
    Vector2 position{0, 1};
    if (measured) {
        float hiddenWidth = lastContent.width - lastView.width;
        float hiddenHeight = lastContent.height - lastView.height;
        if (hiddenWidth > 0) {
            position.x = (lastView.x - lastContent.x) / hiddenWidth;
        }
        if (hiddenHeight > 0) {
            position.y = 1 - (lastContent.YMax() - lastView.YMax()) / hiddenHeight;
        }
    }
    if (pendingHorizontal) {
        position.x = *pendingHorizontal;
    }
    if (pendingVertical) {
        position.y = *pendingVertical;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    pendingHorizontal = position.x;
    pendingVertical = position.y;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    pendingVertical = value;
}

void ScrollView::PlaceContent(Placement& placed, const Draw::Rect& parentRect, Vector2 size,
                              Vector2 anchorPoint) {
    SceneObject& object = placed.Object();
    Vector3 position = object.LocalPosition();
    // The local position places the pivot relative to the anchor point, so each axis finds how far
    // an edge must move and shifts the position by that much.
    Draw::Rect current{anchorPoint.x + position.x - placed.pivot.x * size.x,
                       anchorPoint.y + position.y - placed.pivot.y * size.y, size.x, size.y};
    const Draw::Rect& view = parentRect;

    // Not below zero, or the clamp's bounds would cross. A content 300 wide in a view from 0 to
    // 100 hides 200: its left edge may lie from -200 to 0, and a pending 0.25 puts it at -50.
    float hiddenWidth = std::max(0.0f, size.x - view.width);
    if (pendingHorizontal || horizontal) {
        float left = pendingHorizontal
                         ? view.x - hiddenWidth * std::clamp(*pendingHorizontal, 0.0f, 1.0f)
                         : std::clamp(current.x, view.x - hiddenWidth, view.x);
        position.x += left - current.x;
        current.x = left;
    }
    float hiddenHeight = std::max(0.0f, size.y - view.height);
    // A pending value applies even on an axis the user cannot scroll.
    if (pendingVertical || vertical) {
        float top =
            pendingVertical
                ? view.YMax() + hiddenHeight * (1 - std::clamp(*pendingVertical, 0.0f, 1.0f))
                : std::clamp(current.YMax(), view.YMax(), view.YMax() + hiddenHeight);
        position.y += top - current.YMax();
        current.y = top - size.y;
    }
    // Each request counts once; kept, it would undo later drags and wheel turns.
    pendingHorizontal.reset();
    pendingVertical.reset();
    object.SetLocalPosition(position);
    lastView = view;
    lastContent = current;
    measured = true;
}

// Output pixels per canvas unit, or 1 without a usable scale, so that Dragged can divide by it.
float ScrollView::Scale() const {
    const Placement* placed = content.Get();
    return placed != nullptr && placed->LaidOut() && placed->CanvasScale() > 0
               ? placed->CanvasScale()
               : 1.0f;
}

void ScrollView::DragBegan(const PointerEvent& event) {
    if (Placement* placed = content.Get()) {
        // From where the button went down: the movement before the drag began counts too.
        dragStartPosition = placed->Object().LocalPosition();
        dragStartPointer = event.pressPosition;
    }
}

void ScrollView::Dragged(const PointerEvent& event) {
    Placement* placed = content.Get();
    if (placed == nullptr) {
        return;
    }
    float scale = Scale();
    // Worked out from the start of the drag, so clamping at a layout in between adds no drift. At
    // a scale of 2, a pointer 30 pixels further down lowers the content by 15 units.
    Vector3 position = dragStartPosition;
    if (horizontal) {
        position.x += (event.position.x - dragStartPointer.x) / scale;
    }
    if (vertical) {
        // Output pixels run down, canvas units up.
        position.y -= (event.position.y - dragStartPointer.y) / scale;
    }
    placed->Object().SetLocalPosition(position);
    pendingHorizontal.reset();
    pendingVertical.reset();
}

void ScrollView::WheelTurned(const PointerEvent& event) {
    Vector2 distance;
    if (vertical) {
        distance.y = -event.wheel.y * wheelStep;
        distance.x = horizontal ? event.wheel.x * -wheelStep : 0;
    } else if (horizontal) {
        // Without vertical scrolling the ordinary wheel moves the content sideways.
        distance.x = (event.wheel.y - event.wheel.x) * wheelStep;
    }
    MoveBy(distance);
}

void ScrollView::BringIntoView(const Placement& element) {
    const Placement* view = viewport.Get();
    if (view == nullptr || !view->LaidOut() || !element.LaidOut()) {
        return;
    }
    const Draw::Rect& shown = view->CanvasRect();
    const Draw::Rect& wanted = element.CanvasRect();
    Vector2 distance;
    if (horizontal) {
        // An oversized element lines up at its start. In a view from 0 to 100, one from 120 to 150
        // moves by 100 - 150 = -50.
        if (wanted.x < shown.x || wanted.width > shown.width) {
            distance.x = shown.x - wanted.x;
        } else if (wanted.XMax() > shown.XMax()) {
            distance.x = shown.XMax() - wanted.XMax();
        }
    }
    if (vertical) {
        // y runs up: the element's top first.
        if (wanted.YMax() > shown.YMax() || wanted.height > shown.height) {
            distance.y = shown.YMax() - wanted.YMax();
        } else if (wanted.y < shown.y) {
            distance.y = shown.y - wanted.y;
        }
    }
    MoveBy(distance);
}

// Does not clamp: PlaceContent does, but only on scrolling axes, so callers leave the distance on
// other axes at zero.
void ScrollView::MoveBy(Vector2 distance) {
    Placement* placed = content.Get();
    if (placed == nullptr) {
        return;
    }
    Vector3 position = placed->Object().LocalPosition();
    position.x += distance.x;
    position.y += distance.y;
    placed->Object().SetLocalPosition(position);
}

void ScrollView::OnCreate() {
    if (Placement* view = viewport.Get()) {
        view->clipChildren = true;
    }
}

void ScrollView::OnEnable() {
    if (Placement* placed = content.Get()) {
        placed->driver = this;
    }
}

void ScrollView::OnDisable() {
    // Another view may have become the driver since, and must stay it.
    if (Placement* placed = content.Get(); placed != nullptr && placed->driver.Get() == this) {
        placed->driver = nullptr;
    }
}

} // namespace Engine::UI
