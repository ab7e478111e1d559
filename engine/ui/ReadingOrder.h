#pragma once

#include "engine/core/StableOrder.h"
#include "engine/draw/Rect.h"

#include <cstddef>
#include <vector>

namespace Engine::UI {

// Puts items in reading order by their rectangles in output pixels (y down): rows from the top,
// each from the left. An item that starts above the middle of a row's first item joins that row.
template <class T, class AreaOf> void SortInReadingOrder(std::vector<T>& items, AreaOf areaOf) {
    StableSort(items.begin(), items.end(),
               [&](const T& a, const T& b) { return areaOf(a).y < areaOf(b).y; });
    for (std::size_t start = 0; start < items.size();) {
        const float middle = areaOf(items[start]).Center().y;
        std::size_t end = start + 1;
        while (end < items.size() && areaOf(items[end]).y < middle) {
            ++end;
        }
        StableSort(items.begin() + static_cast<std::ptrdiff_t>(start),
                   items.begin() + static_cast<std::ptrdiff_t>(end),
                   [&](const T& a, const T& b) { return areaOf(a).x < areaOf(b).x; });
        start = end;
    }
}

} // namespace Engine::UI
