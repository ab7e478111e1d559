#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/core/WeakRef.h"
#include "engine/ui/ContentDriver.h"
#include "engine/ui/Placement.h"
#include "engine/ui/PointerReceiver.h"

#include <optional>

namespace Engine::UI {

// A viewport onto a larger content: dragging and the mouse wheel move the content, which always
// stays within reach (a content smaller than the viewport sits at its upper-left corner), and the
// viewport clips it. The normalized position runs from 0 to 1 on each axis: horizontally 0 shows
// the content's left edge and 1 its right edge, vertically 0 its bottom and 1 its top. A position
// set by code applies at the next layout, once the content has its size.
class ScrollView : public ComponentOf<ScrollView>, public PointerReceiver, public ContentDriver {
public:
    WeakRef<Placement> viewport;
    WeakRef<Placement> content;
    ENGINE_REFERENCES(viewport, content)
    bool horizontal = false;
    bool vertical = true;
    // Canvas units moved per wheel step.
    float wheelStep = 60;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    void SetVerticalNormalizedPosition(float value);
    // Moves the content the least that shows the whole of a laid-out element of it (its start
    // when it is larger than the view); applies at the next layout.
    void BringIntoView(const Placement& element);

    unsigned PointerInterests() const override { return DragInterest | WheelInterest; }
    void DragBegan(const PointerEvent& event) override;
    void Dragged(const PointerEvent& event) override;
    void WheelTurned(const PointerEvent& event) override;

    void PlaceContent(Placement& placed, const Draw::Rect& parentRect, Vector2 size,
                      Vector2 anchorPoint) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Moves the content by a distance in canvas units (y up), within reach.
    void MoveBy(Vector2 distance);
    float Scale() const;

    std::optional<float> pendingHorizontal;
    std::optional<float> pendingVertical;
    Vector3 dragStartPosition;
    Vector2 dragStartPointer;
    // From the last layout, in the viewport's coordinates.
    Draw::Rect lastView;
    Draw::Rect lastContent;
    bool measured = false;
};

} // namespace Engine::UI
