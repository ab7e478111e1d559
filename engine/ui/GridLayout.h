#pragma once

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Padding.h"

namespace Engine::UI {

// Places the active children in rows of cells of one fixed size, left to right and top to
// bottom, starting at the upper-left corner inside the padding, with `spacing` between cells.
class GridLayout : public ComponentOf<GridLayout, LayoutGroup> {
public:
    Vector2 cellSize{100, 100};
    Padding padding;
    Vector2 spacing;
    // Cells per row; 0 puts as many in a row as fit in the width.
    int columns = 0;
    // The object's height follows its rows, as the content of a vertical scroll view does.
    bool fitHeight = false;

    int ColumnsFor(float width) const;
    float ContentHeight(int childCount, float width) const;

    Vector2 FitSize(Vector2 anchoredSize, Children children) const override;
    void Arrange(Vector2 ownSize, Children children) override;
};

} // namespace Engine::UI
