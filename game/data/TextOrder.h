#pragma once

#include "engine/core/StableOrder.h"
#include "engine/text/Collation.h"

#include <vector>

// Sorts `items` stably by the culture's order of textOf(item). A list already in order (a
// save written in the order of the sorted catalog) costs one comparison per element.
template <class T, class TextOf>
void StableSortByText(std::vector<T>& items, const Engine::Text::Culture& culture,
                      TextOf&& textOf) {
    Engine::StableSort(items.begin(), items.end(), [&](const T& a, const T& b) {
        return Engine::Text::CompareText(textOf(a), textOf(b), culture) < 0;
    });
}
