/*
 * Sorts the positions 0 to count-1, while the elements stay with the caller.
 */
#include "engine/core/StableOrder.h"

#include <algorithm>
#include <numeric>

namespace Engine {

// Keys 5, 3, 5 give 1, 0, 2: equal keys keep their order.
std::vector<std::size_t>
StableOrder(std::size_t count, bool (*before)(const void* context, std::size_t a, std::size_t b),
            const void* context) {
    std::vector<std::size_t> order(count);
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto less = [&](std::size_t a, std::size_t b) { return before(context, a, b); };
    if (!std::is_sorted(order.begin(), order.end(), less)) {
        std::stable_sort(order.begin(), order.end(), less);
    }
    return order;
}

} // namespace Engine
