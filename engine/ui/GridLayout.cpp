/*
 * Computes a grid from the available width: the column count gives the number of rows, the rows
 * give the height, and Arrange turns each child's index into a cell.
 */
#include "engine/ui/GridLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Placement.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

int GridLayout::ColumnsFor(float width) const {
    if (columns > 0) {
        return columns;
    }
    float inner = width - static_cast<float>(padding.left + padding.right);
    float step = cellSize.x + spacing.x;
    // Guards the division below when cell and spacing cancel out or are zero.
    if (step <= 0) {
        return 1;
    }
    // A little slack, so that cells that fill the row exactly are not pushed out by rounding.
    int fit = static_cast<int>(std::floor((inner + spacing.x) / step + 0.001f));
    return std::max(1, fit);
}

float GridLayout::ContentHeight(int childCount, float width) const {
    int perRow = ColumnsFor(width);
    // Rounds up, so 7 children at 3 per row take 3 rows and no children take none.
    int rows = (childCount + perRow - 1) / perRow;
    float height = static_cast<float>(padding.top + padding.bottom);
    if (rows > 0) {
        height += static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    }
    return height;
}

Vector2 GridLayout::FitSize(Vector2 anchoredSize, Children children) const {
    if (!fitHeight) {
        return anchoredSize;
    }
    auto count = static_cast<int>(children.size());
    return {anchoredSize.x, ContentHeight(count, anchoredSize.x)};
}

void GridLayout::Arrange(Vector2 ownSize, Children children) {
    int perRow = ColumnsFor(ownSize.x);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 per row, index 4 lands in column 1 of row 1.
        int column = static_cast<int>(i) % perRow;
        int row = static_cast<int>(i) / perRow;
        Vector2 corner{static_cast<float>(padding.left) + column * (cellSize.x + spacing.x),
                       static_cast<float>(padding.top) + row * (cellSize.y + spacing.y)};
        PlaceChild(*children[i], corner, cellSize);
    }
}

} // namespace Engine::UI
