/*
 * Recomputes the panel's height from the number of active entries on each interface pass, then
 * moves the panel so that its remembered top edge stays put.
 */
#include "game/scene/FittedListPanel.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

void FittedListPanel::OnInterfacePass() {
    Engine::UI::Placement* own = panel.Get();
    Engine::UI::GridLayout* grid = list.Get();
    if (own == nullptr || grid == nullptr) {
        return;
    }
    Engine::SceneObject& object = own->Object();
    const Engine::Vector3 position = object.LocalPosition();
    const float above = 1 - own->pivot.y;
    // Taken once, even while the panel is hidden, before the first resize. With pivot 0.5, y 0 and
    // height 300 the top is 150; at height 100 the panel then sits at y 100.
    if (!top) {
        top = position.y + above * own->size.y;
    }
    if (!object.ActiveSelf()) {
        return;
    }
    const Engine::SceneObject& entries = grid->Object();
    int count = 0;
    for (std::size_t i = 0; i < entries.ChildCount(); ++i) {
        count += entries.Child(i).ActiveSelf() ? 1 : 0;
    }
    const float width = own->size.x - 2 * inset;
    const float oneRow = grid->ContentHeight(1, width) + 2 * inset;
    const float wanted = grid->ContentHeight(count, width) + 2 * inset;
    // The lower bound is capped too, since std::clamp needs it to be no greater than the upper
    // one.
    const float height = std::clamp(wanted, std::min(oneRow, maxHeight), maxHeight);
    own->size.y = height;
    object.SetLocalPosition({position.x, *top - above * height, position.z});
}
