#pragma once

#include "engine/nrbf/Message.h"
#include "engine/nrbf/ObjectView.h"
#include "engine/nrbf/Result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Engine::Nrbf {

// .NET's System.Collections.Generic.List<T> as BinaryFormatter writes it: a system class whose
// name carries the element type, with the members _items (the array, its length being the
// capacity, the slots past the count null), _size (the count) and _version (a change counter).

// The list class of one element type in a message under construction.
struct ListType {
    ClassIndex listClass;
    MemberType element;     // of the _items array
    ObjectIndex emptyItems; // the one empty array that every list of capacity 0 shares, as in .NET
};

// List<T> of the class `elementClass` of `library`: its name is
// "System.Collections.Generic.List`1[[elementClass, library name]]", _items a "elementClass[]".
ListType AddListType(Message& message, std::string_view elementClass, LibraryIndex library);
// List<string>, whose _items is a string array.
ListType AddStringListType(Message& message);

// A list object holding `items` (references or nulls), with an array of `capacity` slots
// (std::invalid_argument if smaller than the count). _version defaults to the count, which is
// what a list filled by Add from empty carries.
//
// Count() and Capacity() of a decoded list are what the file says: walk the elements and stop
// at the first one refused rather than reserving memory by them.
ObjectIndex AddList(Message& message, const ListType& type, std::span<const Value> items,
                    std::uint32_t capacity, std::optional<std::int32_t> version = std::nullopt);

// A decoded list, checked: the class is a List`1 (of `elementClass` when that is not empty),
// _items an array, and 0 <= _size <= its length.
class ListView {
public:
    static Result<ListView> From(const ObjectView& object, std::string_view elementClass = {});

    std::uint32_t Count() const { return count; }
    std::uint32_t Capacity() const { return items.Length(); }
    std::int32_t Version() const { return version; }
    const ArrayView& Items() const { return items; }
    std::string Describe() const { return list.Describe(); }

    // Element `index` below the count (std::out_of_range otherwise).
    Value At(std::uint32_t index) const {
        if (index >= count) [[unlikely]] {
            ThrowPastCount();
        }
        return items.At(index);
    }
    Result<std::optional<ClassView>> ClassAt(std::uint32_t index,
                                             std::string_view className = {}) const;
    Result<std::optional<std::string_view>> StringAt(std::uint32_t index) const;

private:
    [[noreturn, gnu::cold]] static void ThrowPastCount();

    ListView(ClassView list, ArrayView items, std::uint32_t count, std::int32_t version)
        : list(list), items(items), count(count), version(version) {}

    ClassView list;
    ArrayView items;
    std::uint32_t count;
    std::int32_t version;
};

// The element type's name inside a List`1 class name ("SkinSaveData" of
// "System.Collections.Generic.List`1[[SkinSaveData, Lib, Version=…]]"); empty if not a list.
std::string_view ListElementName(std::string_view listClassName);

} // namespace Engine::Nrbf
