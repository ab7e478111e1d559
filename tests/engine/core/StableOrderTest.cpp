#include "engine/core/StableOrder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Equal keys keep their first order, whatever the input's order and length (past the small
// lists that a sort handles by insertion).
TEST(StableOrderTest, EqualKeysKeepTheirOrder) {
    const std::vector<std::vector<int>> keyLists = {
        {},
        {7},
        {2, 1},
        {1, 1, 1},
        {3, 1, 2, 1, 3, 2, 1},
        {5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3,
         2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0, 5, 4, 3, 2, 1, 0},
    };
    for (const std::vector<int>& keys : keyLists) {
        const std::vector<std::size_t> order = Engine::StableOrder(
            keys.size(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        ASSERT_EQ(order.size(), keys.size());
        for (std::size_t i = 1; i < order.size(); ++i) {
            const int before = keys[order[i - 1]], after = keys[order[i]];
            EXPECT_TRUE(before < after || (before == after && order[i - 1] < order[i]))
                << "positions " << order[i - 1] << " and " << order[i] << " of " << keys.size();
        }
    }
}

// A list already in order is looked at once, pair by pair: n - 1 comparisons.
TEST(StableOrderTest, AListInOrderCostsOneComparisonEach) {
    const std::vector<std::string> names = {"Alpha", "Beta", "Beta", "Delta", "Gamma", "Omega"};
    int comparisons = 0;
    const std::vector<std::size_t> order =
        Engine::StableOrder(names.size(), [&](std::size_t a, std::size_t b) {
            ++comparisons;
            return names[a] < names[b];
        });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(comparisons, 5);
}

// StableSort moves the items themselves into that order, within the range it is given only, and
// takes items that cannot be copied.
TEST(StableOrderTest, StableSortMovesTheItemsOfItsRange) {
    struct Item {
        int key;
        std::unique_ptr<std::string> name;
    };
    std::vector<Item> items;
    for (auto [key, name] : std::vector<std::pair<int, const char*>>{
             {9, "first"}, {2, "b"}, {1, "a"}, {2, "c"}, {0, "last"}}) {
        items.push_back({key, std::make_unique<std::string>(name)});
    }
    Engine::StableSort(items.begin() + 1, items.end() - 1,
                       [](const Item& a, const Item& b) { return a.key < b.key; });
    std::vector<std::string> names;
    for (const Item& item : items) {
        names.push_back(*item.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "a", "b", "c", "last"}));
}

} // namespace
