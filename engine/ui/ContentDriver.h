#pragma once

#include "engine/core/Vector.h"
#include "engine/draw/Rect.h"

namespace Engine::UI {

class Placement;

// Moves an element inside its parent during layout, once the element's size is known: a scroll
// view keeps its content within the viewport this way.
class ContentDriver {
public:
    virtual ~ContentDriver() = default;
    // `parentRect` is the parent's rectangle in its own coordinates, `size` the content's size and
    // `anchorPoint` the anchors' reference point in the parent's coordinates; the driver sets the
    // content's local position.
    virtual void PlaceContent(Placement& content, const Draw::Rect& parentRect, Vector2 size,
                              Vector2 anchorPoint) = 0;
};

} // namespace Engine::UI
