/*
 * Wraps a vector so that indexed access is bounds-checked and each successful change raises a
 * version number. Iterators copy that number when they are made and compare it whenever they are
 * dereferenced or advanced, so a range-for whose body changes the list throws std::logic_error
 * instead of reading moved memory. Elements are handed out as const references; replacing one goes
 * through Set.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brackenfold::ReorderableList {

// The ordered, index-addressed list that holds every authored list of the game. Elements are
// references (shared records, scene references), so equality is identity. Indexing outside the
// list throws std::out_of_range, and changing the list while walking it fails the walk.
template <class T> class ReorderableArray {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        const T& operator*() const {
            Check();
            return list->array[index];
        }
        // Goes through operator*, so the version check applies here as well.
        const T* operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++index;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        // Compares positions alone, which is enough for iterators of the same list. A range-for
        // still notices a change, even one made at the last element, because ++ checks the version
        // before this comparison runs.
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index == b.index; }

    private:
        friend class ReorderableArray;
        Iterator(const ReorderableArray* owner, std::size_t position)
            : list(owner), index(position), version(owner->version) {}
        void Check() const {
            if (list->version != version) {
                throw std::logic_error("the list was changed while it was being walked");
            }
        }

        const ReorderableArray* list = nullptr;
        std::size_t index = 0;
        std::uint64_t version = 0;
    };

    ReorderableArray() = default;
    // An empty list with room for `length` elements; `length` is a capacity, not a count.
    explicit ReorderableArray(int length) { array.reserve(length > 0 ? length : 0); }
    ReorderableArray(std::initializer_list<T> elements) : array(elements) {}
    virtual ~ReorderableArray() = default;

    const T& operator[](int index) const { return array[Checked(index, Count())]; }
    void Set(int index, T value) {
        array[Checked(index, Count())] = std::move(value);
        // Replacing an element counts as a change too, so a walk in progress fails.
        ++version;
    }

    bool IsReadOnly() const { return false; }
    int Count() const { return static_cast<int>(array.size()); }
    int Length() const { return Count(); }

    void Insert(int index, T item) {
        // The limit is one past Count() so that inserting at the end is allowed: with 3 elements,
        // 0 to 3 are valid.
        array.insert(array.begin() + Checked(index, Count() + 1), std::move(item));
        ++version;
    }
    void Clear() {
        array.clear();
        ++version;
    }
    void Add(T item) {
        array.push_back(std::move(item));
        ++version;
    }
    // Removes the first equal element only; when there is none, the version stays as it was and
    // walks go on.
    bool Remove(const T& item) {
        auto found = std::find(array.begin(), array.end(), item);
        if (found == array.end()) {
            return false;
        }
        array.erase(found);
        ++version;
        return true;
    }
    void RemoveAt(int index) {
        array.erase(array.begin() + Checked(index, Count()));
        ++version;
    }

    // A new plain list of the same elements in the same order; the elements are shared.
    std::vector<T> Clone() const { return array; }
    // Clears the list, then appends every element of `value` in order.
    template <class Sequence> void CopyFrom(const Sequence& value) {
        // Copied out in full before the list is touched, so `value` may be this very list, and a
        // copy that throws leaves the contents alone.
        std::vector<T> elements(std::begin(value), std::end(value));
        array = std::move(elements);
        ++version;
    }
    // The destination is never grown: 3 elements copied from index 2 need a size of at least 5.
    void CopyTo(std::vector<T>& destination, int arrayIndex) const {
        if (arrayIndex < 0 ||
            static_cast<std::size_t>(arrayIndex) + array.size() > destination.size()) {
            throw std::out_of_range("CopyTo: " + std::to_string(array.size()) +
                                    " elements do not fit from index " +
                                    std::to_string(arrayIndex) + " into an array of " +
                                    std::to_string(destination.size()));
        }
        std::copy(array.begin(), array.end(), destination.begin() + arrayIndex);
    }
    std::vector<T> ToArray() const { return array; }
    bool Contains(const T& value) const { return IndexOf(value) >= 0; }
    int IndexOf(const T& value) const {
        auto found = std::find(array.begin(), array.end(), value);
        return found == array.end() ? -1 : static_cast<int>(found - array.begin());
    }

    Iterator GetEnumerator() const { return begin(); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, array.size()); }

private:
    // `limit` is exclusive. The sign is tested before the cast, since -1 as a size_t would be a
    // huge position.
    static std::size_t Checked(int index, int limit) {
        if (index < 0 || index >= limit) {
            throw std::out_of_range("index " + std::to_string(index) + " is outside the list (0.." +
                                    std::to_string(limit - 1) + ")");
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<T> array;
    std::uint64_t version = 0;
};

} // namespace Brackenfold::ReorderableList
