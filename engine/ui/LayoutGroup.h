#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector.h"

#include <span>

namespace Engine::UI {

class Placement;

// A component that places the active children of its object. The layout pass asks it first for
// the object's own size (a group may grow with its content), then to place the children inside
// the object's rectangle. `children` are the children that take part: active, with a Placement,
// in sibling order.
class LayoutGroup : public Component {
public:
    using Children = std::span<Placement* const>;

    // Called with the size the object has from its anchors; returns the size to use.
    virtual Vector2 FitSize(Vector2 anchoredSize, Children children) const {
        (void)children;
        return anchoredSize;
    }
    virtual void Arrange(Vector2 ownSize, Children children) = 0;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;
    // Places `child` with its upper-left corner at `upperLeft` (from the parent's upper-left
    // corner, y down) and the given size.
    static void PlaceChild(Placement& child, Vector2 upperLeft, Vector2 childSize);

    void OnCreate() override;
};

} // namespace Engine::UI
