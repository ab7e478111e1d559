/*
 * Builds generic lists inside a message under construction and reads them back from a decoded one.
 * The writing side runs in two steps: a list type is added once per element class and message,
 * then passed to AddList for each list object, so the class entry and the empty array are shared.
 * The reading side goes through ListView::From, which checks class name, library, items array and
 * size, and returns an error for data that does not match. Once a view exists, a bad index is a
 * mistake of the caller and throws instead.
 */
#include "engine/nrbf/List.h"

#include <stdexcept>
#include <string>

namespace Engine::Nrbf {

namespace {

// Writing and recognising share this prefix, so ListElementName accepts the names built below. The
// element name starts right after the two brackets.
constexpr std::string_view listPrefix = "System.Collections.Generic.List`1[[";
constexpr std::string_view mscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

} // namespace

// For "Item" in a library named "Lib" the class is "System.Collections.Generic.List`1[[Item,
// Lib]]" and its _items member an "Item[]". The library must be one already added to the message:
// systemLibrary has no entry in the table, so storing the member type would throw.
ListType AddListType(Message& message, std::string_view elementClass, LibraryIndex library) {
    const std::string name = std::string(listPrefix) + std::string(elementClass) + ", " +
                             std::string(message.LibraryName(library)) + "]]";
    const std::string arrayName = std::string(elementClass) + "[]";
    const ClassIndex listClass =
        message.AddClass(name, systemLibrary,
                         {{"_items", TypeSpec::Class(arrayName, library)},
                          {"_size", TypeSpec::Primitive(PrimitiveType::Int32)},
                          {"_version", TypeSpec::Primitive(PrimitiveType::Int32)}});
    // The empty array also stores the element type once for every list of this type.
    const ObjectIndex empty = message.AddArray(TypeSpec::Class(elementClass, library), 0);
    // The element type holds an offset into this message's text, so the result is of use with this
    // message alone.
    return {listClass, message.ElementType(empty), empty};
}

ListType AddStringListType(Message& message) {
    const std::string name =
        std::string(listPrefix) + "System.String, " + std::string(mscorlib) + "]]";
    const ClassIndex listClass =
        message.AddClass(name, systemLibrary,
                         {{"_items", TypeSpec::StringArray()},
                          {"_size", TypeSpec::Primitive(PrimitiveType::Int32)},
                          {"_version", TypeSpec::Primitive(PrimitiveType::Int32)}});
    // A string element has neither class name nor library, so the defaults of the other fields
    // serve.
    MemberType element;
    element.binaryType = BinaryType::String;
    return {listClass, element, message.AddArray(element, 0)};
}

ObjectIndex AddList(Message& message, const ListType& type, std::span<const Value> items,
                    std::uint32_t capacity, std::optional<std::int32_t> version) {
    if (capacity < items.size()) {
        throw std::invalid_argument("Nrbf::AddList: capacity below the count");
    }
    // Capacity 0 means there are no items either, given the check above, so the call below writes
    // nothing into the shared empty array.
    const ObjectIndex array =
        capacity == 0 ? type.emptyItems : message.AddArray(type.element, capacity);
    message.SetElements(array, 0, items);
    const ObjectIndex list = message.AddObject(type.listClass);
    const auto count = static_cast<std::int32_t>(items.size());
    // The positions 0, 1 and 2 follow the order in which the list class declares its members.
    // Three items with capacity 4 give an array with one trailing null, _size 3 and, by default,
    // _version 3.
    message.SetMember(list, 0, Value::Reference(array));
    message.SetMember(list, 1, Value::Int32(count));
    message.SetMember(list, 2, Value::Int32(version.value_or(count)));
    return list;
}

std::string_view ListElementName(std::string_view listClassName) {
    if (!listClassName.starts_with(listPrefix)) {
        return {};
    }
    const std::string_view rest = listClassName.substr(listPrefix.size());
    // The name ends at the comma before the library, or at the bracket if no library follows; with
    // neither, the result is empty, which From treats as not a list.
    const std::size_t end = rest.find_first_of(",]");
    return end == std::string_view::npos ? std::string_view{} : rest.substr(0, end);
}

Result<ListView> ListView::From(const ObjectView& object, std::string_view elementClass) {
    Result<ClassView> list = object.AsClass();
    if (!list) {
        return list.Error();
    }
    const std::string_view element = ListElementName(list->Name());
    // A class that belongs to a named library is refused even if it is named like a list.
    if (element.empty() || list->LibraryName() != std::string_view{}) {
        return Error{list->Describe() + " is not a System.Collections.Generic.List`1"};
    }
    if (!elementClass.empty() && element != elementClass) {
        return Error{list->Describe() + " is not a list of '" + std::string(elementClass) + "'"};
    }
    Result<std::optional<ArrayView>> items = list->GetArray("_items");
    if (!items) {
        return items.Error();
    }
    if (!*items) {
        return Error{"member '_items' of " + list->Describe() + " is null"};
    }
    Result<std::int32_t> size = list->GetInt32("_size");
    Result<std::int32_t> version = list->GetInt32("_version");
    if (!size) {
        return size.Error();
    }
    if (!version) {
        return version.Error();
    }
    // The sign is tested first, so the cast sees no negative number. A size of 5 over an array of
    // 4 is refused, which keeps each index below the count inside the array.
    if (*size < 0 || static_cast<std::uint32_t>(*size) > (*items)->Length()) {
        return Error{"member '_size' of " + list->Describe() + " is " + std::to_string(*size) +
                     ", outside 0.." + std::to_string((*items)->Length())};
    }
    return ListView(*list, **items, static_cast<std::uint32_t>(*size), *version);
}

void ListView::ThrowPastCount() {
    throw std::out_of_range("Nrbf::ListView: index past the count");
}

Result<std::optional<ClassView>> ListView::ClassAt(std::uint32_t index,
                                                   std::string_view className) const {
    // The array may be longer than the count: with 3 of 4 slots in use, index 3 exists in the
    // array but is no element of the list.
    if (index >= count) {
        ThrowPastCount();
    }
    return items.ClassAt(index, className);
}

Result<std::optional<std::string_view>> ListView::StringAt(std::uint32_t index) const {
    if (index >= count) {
        ThrowPastCount();
    }
    return items.StringAt(index);
}

} // namespace Engine::Nrbf
