/*
 * Pins a group's children to the parent's upper-left corner and links the group to its object's
 * Placement for the layout pass to find.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Placement.h"

namespace Engine::UI {

void LayoutGroup::PlaceChild(Placement& child, Vector2 upperLeft, Vector2 childSize) {
    child.anchorLow = {0, 1};
    child.anchorHigh = {0, 1};
    child.size = childSize;
    Vector3 position = child.Object().LocalPosition();
    position.x = upperLeft.x + child.pivot.x * childSize.x;
    // Turns y down into y up and the corner into the pivot: top 10, height 40 and pivot 0.5 give
    // -10 - 20 = -30.
    position.y = -upperLeft.y - (1 - child.pivot.y) * childSize.y;
    child.Object().SetLocalPosition(position);
}

void LayoutGroup::OnCreate() {
    if (Placement* placement = Placement::Of(Object())) {
        placement->layoutGroup = this;
    }
}

} // namespace Engine::UI
