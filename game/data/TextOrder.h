#pragma once

#include "engine/text/Collation.h"

#include <algorithm>
#include <vector>

// Sorts `items` stably by the culture's order of textOf(item). A list already in order (a
// save written in the order of the sorted catalog) costs one comparison per element.
template <class T, class TextOf>
void StableSortByText(std::vector<T>& items, const Engine::Text::Culture& culture,
                      TextOf&& textOf) {
    auto less = [&](const T& a, const T& b) {
        return Engine::Text::CompareText(textOf(a), textOf(b), culture) < 0;
    };
    if (!std::is_sorted(items.begin(), items.end(), less)) {
        std::stable_sort(items.begin(), items.end(), less);
    }
}
