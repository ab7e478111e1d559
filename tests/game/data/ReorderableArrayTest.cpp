/*
 * Checks the list type that holds shared pointers to elements: what its operations do to order and
 * count, which indices they accept, and how elements are compared. The elements are compared by
 * pointer throughout, so the tests can tell a shared element from an equal-looking one.
 */
#include "game/data/ReorderableArray.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using Brackenfold::ReorderableList::ReorderableArray;

namespace {
struct Item {
    int value = 0;
};
using ItemRef = std::shared_ptr<Item>;

// Each call allocates a separate object, so two items of equal value are still different elements.
ItemRef MakeItem(int value) {
    return std::make_shared<Item>(Item{value});
}
} // namespace

TEST(ReorderableArray, CapacityIsNotACount) {
    // The argument only reserves room. Code that loops up to the count must see no elements.
    ReorderableArray<ItemRef> list(10);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Length(), 0);
    EXPECT_FALSE(list.IsReadOnly());
}

TEST(ReorderableArray, CopyFromItsOwnElementsReordersThem) {
    auto a = MakeItem(1), b = MakeItem(2), c = MakeItem(3);
    ReorderableArray<ItemRef> list{a, b, c};
    // The new order is built in a separate vector first, so replacing the contents cannot disturb
    // the source.
    list.CopyFrom(std::vector<ItemRef>{c, a, b});
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], c);
    EXPECT_EQ(list[1], a);
    EXPECT_EQ(list[2], b);
}

TEST(ReorderableArray, CloneIsAPlainListSharingTheElements) {
    auto a = MakeItem(1);
    ReorderableArray<ItemRef> list{a};
    std::vector<ItemRef> clone = list.Clone();
    // Growing the clone leaves the list at one element, but both hold the same objects, so the
    // change of value below shows through the list.
    clone.push_back(MakeItem(2));
    EXPECT_EQ(list.Count(), 1);
    clone[0]->value = 42;
    EXPECT_EQ(list[0]->value, 42);
}

TEST(ReorderableArray, EqualityIsIdentity) {
    auto a = MakeItem(7), lookalike = MakeItem(7), b = MakeItem(8);
    ReorderableArray<ItemRef> list{b, a, b};
    EXPECT_EQ(list.IndexOf(b), 0);
    EXPECT_EQ(list.IndexOf(lookalike), -1);
    EXPECT_FALSE(list.Contains(lookalike));
    // Removes only the first match: from b, a, b the later b stays, leaving a, b.
    EXPECT_TRUE(list.Remove(b));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    EXPECT_FALSE(list.Remove(lookalike));
}

TEST(ReorderableArray, InsertAddRemoveAt) {
    auto a = MakeItem(1), b = MakeItem(2), c = MakeItem(3);
    ReorderableArray<ItemRef> list;
    list.Add(a);
    list.Insert(1, c); // at Count: appends
    // Pushes c from 1 to 2, giving a, b, c. Removing index 0 then leaves b, c.
    list.Insert(1, b);
    list.RemoveAt(0);
    EXPECT_EQ(list.ToArray(), (std::vector<ItemRef>{b, c}));
    list.Set(0, a);
    EXPECT_EQ(list[0], a);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(ReorderableArray, IndexOutsideTheListIsOutOfRange) {
    ReorderableArray<ItemRef> list{MakeItem(1), MakeItem(2)};
    EXPECT_THROW(list[2], std::out_of_range);
    EXPECT_THROW(list[-1], std::out_of_range);
    EXPECT_THROW(list.Set(2, MakeItem(3)), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2), std::out_of_range);
    // Insert accepts an index equal to the count, here 2, because that appends; 3 would leave a
    // gap.
    EXPECT_THROW(list.Insert(3, MakeItem(3)), std::out_of_range);
    EXPECT_THROW(list.Insert(-1, MakeItem(3)), std::out_of_range);
    // None of the refused calls may have changed the list on its way to throwing.
    EXPECT_EQ(list.Count(), 2);
}

TEST(ReorderableArray, CopyToPlacesTheElementsFromAnIndex) {
    auto a = MakeItem(1), b = MakeItem(2);
    ReorderableArray<ItemRef> list{a, b};
    std::vector<ItemRef> target(4);
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<ItemRef>{nullptr, a, b, nullptr}));
    // Two elements starting at 3 would need slots 3 and 4, but the target ends at slot 3. CopyTo
    // does not enlarge it.
    EXPECT_THROW(list.CopyTo(target, 3), std::out_of_range);
    EXPECT_THROW(list.CopyTo(target, -1), std::out_of_range);
}

TEST(ReorderableArray, WalkingInIndexOrderAndChangingDuringAWalkFails) {
    auto a = MakeItem(1), b = MakeItem(2);
    ReorderableArray<ItemRef> list{a, b};
    std::vector<ItemRef> walked;
    for (const auto& item : list) {
        walked.push_back(item);
    }
    EXPECT_EQ(walked, (std::vector<ItemRef>{a, b}));
    // Adding to the list inside the loop must end in an exception; otherwise the walk would keep
    // meeting the elements it has just added.
    EXPECT_THROW(
        {
            for (const auto& item : list) {
                list.Add(item);
            }
        },
        std::logic_error);
}
