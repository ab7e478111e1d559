#pragma once

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Padding.h"

namespace Engine::UI {

// Stacks the active children in one column (top to bottom) or one row (left to right), each
// keeping its own height (or width), `spacing` apart, inside the padding.
class ListLayout : public ComponentOf<ListLayout, LayoutGroup> {
public:
    bool horizontal = false;
    Padding padding;
    float spacing = 0;
    // Children take the whole width of a column (the height of a row) inside the padding.
    bool stretchChildren = true;
    // The object's height (width of a row) follows its children.
    bool fitToContent = false;

    Vector2 FitSize(Vector2 anchoredSize, Children children) const override;
    void Arrange(Vector2 ownSize, Children children) override;

private:
    float ContentLength(Children children) const;
};

} // namespace Engine::UI
