#pragma once

#include "engine/text/Collation.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

// Sorts `items` stably by the culture-aware order of textOf(item); each text's collation key is
// computed once.
template <class T, class TextOf> void StableSortByText(std::vector<T>& items, TextOf&& textOf) {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const T& item : items) {
        keys.push_back(Engine::Text::SortKey(textOf(item)));
    }
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(items[index]));
    }
    items = std::move(sorted);
}
