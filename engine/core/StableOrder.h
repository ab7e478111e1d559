#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace Engine {

// The positions 0 to count-1 in the stable order of before(context, a, b), true when position a
// comes before position b. Positions already in order cost one comparison each. The stable sorts
// outside the frame's own work (lists, texts, the reading order) go through this one, so that a
// sort's code is made once rather than again for each comparison.
std::vector<std::size_t>
StableOrder(std::size_t count, bool (*before)(const void* context, std::size_t a, std::size_t b),
            const void* context);

// The same with before(a, b) any function of two positions.
template <class Before>
std::vector<std::size_t> StableOrder(std::size_t count, const Before& before) {
    return StableOrder(
        count,
        [](const void* context, std::size_t a, std::size_t b) {
            return (*static_cast<const Before*>(context))(a, b);
        },
        &before);
}

// Sorts [first, last) stably by before(const T&, const T&), as std::stable_sort does.
template <class Iterator, class Before>
void StableSort(Iterator first, Iterator last, const Before& before) {
    const std::vector<std::size_t> order =
        StableOrder(static_cast<std::size_t>(last - first),
                    [&](std::size_t a, std::size_t b) { return before(first[a], first[b]); });
    std::vector<typename std::iterator_traits<Iterator>::value_type> sorted;
    sorted.reserve(order.size());
    for (std::size_t position : order) {
        sorted.push_back(std::move(first[position]));
    }
    std::move(sorted.begin(), sorted.end(), first);
}

} // namespace Engine
