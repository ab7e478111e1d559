/*
 * Fills and queries a message held as flat tables that refer to each other by index, with names,
 * strings and fixed-size primitive arrays packed into one text buffer. An object entry gives a
 * start position and a detail, and its kind decides which table each of them points into. Things
 * must be added before they are referred to: a library before its classes, a class before its
 * instances, an object before the values that reference it. The setters check each value against
 * the declared type of its slot before writing. Misuse is reported by exceptions.
 */
#include "engine/nrbf/Message.h"

#include "engine/nrbf/Wire.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Engine::Nrbf {

namespace {

// A PrimitiveArray element counts as a reference too: each such slot points to an array object,
// unlike a slot holding the primitive itself.
bool IsReferenceArrayElement(BinaryType type) {
    return type != BinaryType::Primitive;
}

} // namespace

void Message::ThrowNoObject() {
    throw std::out_of_range("Nrbf::Message: object index out of range");
}

void Message::ThrowNoClass() {
    throw std::out_of_range("Nrbf::Message: class index out of range");
}

void Message::ThrowNotKind(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Class:
        throw std::invalid_argument("Nrbf::Message: object is not a class instance");
    case ObjectKind::String:
        throw std::invalid_argument("Nrbf::Message: object is not a string");
    // The array case leaves the switch for the throw below, so the function cannot return whatever
    // kind it is given.
    case ObjectKind::Array:
        break;
    }
    throw std::invalid_argument("Nrbf::Message: object is not an array");
}

// Offsets and lengths are 32 bits wide, so the total is checked before the casts could cut it.
// Equal pieces are not merged: adding a name twice stores it twice.
TextRef Message::AppendText(std::string_view piece) {
    if (text.size() + piece.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("Nrbf::Message: text exceeds 4 GiB");
    }
    const TextRef ref{static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(piece.size())};
    text.append(piece);
    return ref;
}

// Turns a declaration with a textual class name into the stored form, whose name is an offset into
// this message's text. Each case does its checks before it appends, so a refused type adds no
// text.
MemberType Message::StoreType(const TypeSpec& declared) {
    MemberType type;
    type.binaryType = declared.binaryType;
    switch (declared.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        if (!IsValuePrimitive(declared.primitiveType)) {
            throw std::invalid_argument("Nrbf::Message: not a primitive type");
        }
        type.primitiveType = declared.primitiveType;
        break;
    case BinaryType::Class:
        if (ToIndex(declared.library) >= libraries.size()) {
            throw std::out_of_range("Nrbf::Message: library index out of range");
        }
        type.library = declared.library;
        // A Class is a SystemClass with a library in addition, so the name is handled once for
        // both.
        [[fallthrough]];
    case BinaryType::SystemClass:
        if (!Text::IsValidUtf8(declared.className) || declared.className.empty()) {
            throw std::invalid_argument("Nrbf::Message: class name empty or not UTF-8");
        }
        type.className = AppendText(declared.className);
        break;
    case BinaryType::String:
    case BinaryType::Object:
    case BinaryType::ObjectArray:
    case BinaryType::StringArray:
        break;
    default:
        throw std::invalid_argument("Nrbf::Message: unknown binary type");
    }
    return type;
}

void Message::Reserve(std::size_t objectCount, std::size_t valueCount, std::size_t textBytes) {
    objects.reserve(objectCount);
    values.reserve(valueCount);
    text.reserve(textBytes);
}

// Indices and text references handed out earlier lose their meaning here. Once the message is
// filled again they may be in range and name something else.
void Message::Clear() {
    text.clear();
    libraries.clear();
    classes.clear();
    members.clear();
    objects.clear();
    values.clear();
    arrays.clear();
    root = {};
    hasRoot = false;
}

LibraryIndex Message::AddLibrary(std::string_view name) {
    if (!Text::IsValidUtf8(name)) {
        throw std::invalid_argument("Nrbf::Message: library name is not UTF-8");
    }
    libraries.push_back({AppendText(name)});
    return LibraryIndex{static_cast<std::uint32_t>(libraries.size() - 1)};
}

ClassIndex Message::AddClass(std::string_view name, LibraryIndex library,
                             std::span<const MemberSpec> memberSpecs) {
    if (library != systemLibrary && ToIndex(library) >= libraries.size()) {
        throw std::out_of_range("Nrbf::Message: library index out of range");
    }
    if (name.empty() || !Text::IsValidUtf8(name)) {
        throw std::invalid_argument("Nrbf::Message: class name empty or not UTF-8");
    }
    // The start is taken before the loop, so a class owns one unbroken run of the members table.
    // After a first class with 3 members, a second one starts at 3, and its member 1 is
    // members[4].
    ClassEntry entry{AppendText(name), library, static_cast<std::uint32_t>(members.size()),
                     static_cast<std::uint32_t>(memberSpecs.size())};
    for (const MemberSpec& member : memberSpecs) {
        if (!Text::IsValidUtf8(member.name)) {
            throw std::invalid_argument("Nrbf::Message: member name is not UTF-8");
        }
        const TextRef memberName = AppendText(member.name);
        members.push_back({memberName, StoreType(member.type)});
    }
    // The entry goes in last, so a member refused in the loop leaves no class that refers to a
    // partial run.
    classes.push_back(entry);
    return ClassIndex{static_cast<std::uint32_t>(classes.size() - 1)};
}

// Gives the instance one value per member, in declaration order: zero of the declared type for a
// primitive, null for the rest. The object is therefore complete before SetMember is called, and
// members left unset keep these defaults.
ObjectIndex Message::AddInstance(ClassIndex type, bool isStruct) {
    const ClassEntry& entry = ClassAt(type);
    const auto first = static_cast<std::uint32_t>(values.size());
    const ClassMember* member = members.data() + entry.firstMember;
    for (std::uint32_t i = 0; i < entry.memberCount; ++i, ++member) {
        values.push_back(member->type.binaryType == BinaryType::Primitive
                             ? Value::FromBits(member->type.primitiveType, 0)
                             : Value::Null());
    }
    // For an instance the last two fields are the start of its values and its class index.
    objects.push_back({0, 0, ObjectKind::Class, isStruct, 0, first, ToIndex(type)});
    return ObjectIndex{static_cast<std::uint32_t>(objects.size() - 1)};
}

ObjectIndex Message::AddObject(ClassIndex type) {
    return AddInstance(type, false);
}

ObjectIndex Message::AddStruct(ClassIndex type) {
    return AddInstance(type, true);
}

ObjectIndex Message::AddString(std::string_view value) {
    if (!Text::IsValidUtf8(value)) {
        throw std::invalid_argument("Nrbf::Message: string is not UTF-8");
    }
    const TextRef ref = AppendText(value);
    // For a string the last two fields are the offset and length of its text, so it needs no row
    // in another table.
    objects.push_back({0, 0, ObjectKind::String, false, 0, ref.offset, ref.length});
    return ObjectIndex{static_cast<std::uint32_t>(objects.size() - 1)};
}

// Stores the class name anew on each call. When many arrays share an element type, pass the type
// of an existing array to the other overload, as the lists do, and the name is stored once.
ObjectIndex Message::AddArray(const TypeSpec& element, std::uint32_t length) {
    if (!IsReferenceArrayElement(element.binaryType)) {
        throw std::invalid_argument("Nrbf::Message: use AddPrimitiveArray for primitives");
    }
    return AddArray(StoreType(element), length);
}

ObjectIndex Message::AddArray(const MemberType& element, std::uint32_t length) {
    if (!IsReferenceArrayElement(element.binaryType)) {
        throw std::invalid_argument("Nrbf::Message: use AddPrimitiveArray for primitives");
    }
    const bool named =
        element.binaryType == BinaryType::Class || element.binaryType == BinaryType::SystemClass;
    // A stored type is meaningful just in the message it came from, and the test covers the bounds
    // of its text and library. Widening to size_t keeps the sum of offset and length from wrapping
    // at 32 bits.
    if ((named && std::size_t{element.className.offset} + element.className.length > text.size()) ||
        (element.binaryType == BinaryType::Class && ToIndex(element.library) >= libraries.size())) {
        throw std::out_of_range("Nrbf::Message: element type of another message");
    }
    const auto first = static_cast<std::uint32_t>(values.size());
    values.resize(values.size() + length, Value::Null());
    // Length, stored entries and dense prefix are equal because an array built here has one value
    // per slot and no null runs.
    arrays.push_back({element, length, length, length});
    objects.push_back(
        {0, 0, ObjectKind::Array, false, 0, first, static_cast<std::uint32_t>(arrays.size() - 1)});
    return ObjectIndex{static_cast<std::uint32_t>(objects.size() - 1)};
}

ObjectIndex Message::AddPrimitiveArray(PrimitiveType type, std::span<const Value> elements) {
    // Runs before the elements are looked at, so an unsuitable type is refused even for an empty
    // array.
    const MemberType elementType = StoreType(TypeSpec::Primitive(type));
    for (const Value& element : elements) {
        if (!element.IsPrimitive() || element.Type() != type) {
            throw std::invalid_argument("Nrbf::Message: array element of another type");
        }
    }
    const auto length = static_cast<std::uint32_t>(elements.size());
    std::uint32_t first;
    const std::size_t size = PrimitiveSize(type);
    if (size > 0) {
        // Fixed-size elements are kept in their wire form, as a decoded array keeps them.
        std::string raw(elements.size() * size, '\0');
        // Element i starts at i times the size: three 4-byte elements fill 12 bytes, with the last
        // at byte 8.
        for (std::size_t i = 0; i < elements.size(); ++i) {
            StorePrimitive(elements[i], raw.data() + i * size);
        }
        first = AppendText(raw).offset;
    } else {
        // Here the start is a position in the values table, while above it is an offset into the
        // text. The accessors repeat the same test on PrimitiveSize to tell the two apart, so all
        // of them must agree.
        first = static_cast<std::uint32_t>(values.size());
        values.insert(values.end(), elements.begin(), elements.end());
    }
    arrays.push_back({elementType, length, length, length});
    objects.push_back(
        {0, 0, ObjectKind::Array, false, 0, first, static_cast<std::uint32_t>(arrays.size() - 1)});
    return ObjectIndex{static_cast<std::uint32_t>(objects.size() - 1)};
}

// The value returned carries only a reference into this message's text, so it must be stored in
// this message.
Value Message::AddDecimal(std::string_view decimal) {
    if (!IsDecimalText(decimal)) {
        throw std::invalid_argument("Nrbf::Message: not a decimal number");
    }
    return Value::Decimal(AppendText(decimal));
}

// Decides whether a slot of the given type may hold the value. The setters call it before they
// write, so the tables keep to their declared types.
bool Message::Fits(const MemberType& slot, Value value) const {
    bool fits = false;
    switch (value.Kind()) {
    case ValueKind::Null:
        fits = slot.binaryType != BinaryType::Primitive;
        break;
    case ValueKind::Primitive:
        // A primitive slot needs exactly its own type, without conversion: an Int32 does not fit
        // an Int64 slot. An Object slot takes a primitive of whichever value type, as boxing does.
        fits = (slot.binaryType == BinaryType::Primitive && value.Type() == slot.primitiveType) ||
               (slot.binaryType == BinaryType::Object && IsValuePrimitive(value.Type()));
        if (fits && value.Type() == PrimitiveType::Char) {
            // A .NET Char is one UTF-16 unit, so code points from 0x10000 up do not fit, nor do
            // lone surrogates: 0xD7FF and 0xE000 pass, 0xD800 and 0x1F600 are refused.
            fits = value.AsChar() < 0x10000 && (value.AsChar() < 0xD800 || value.AsChar() > 0xDFFF);
        }
        if (fits && value.Type() == PrimitiveType::Decimal) {
            const TextRef decimal = value.DecimalText();
            // Catches a decimal whose text would reach past the end of this message's buffer.
            fits = std::size_t{decimal.offset} + decimal.length <= text.size();
        }
        break;
    case ValueKind::Object: {
        const ObjectKind kind = At(value.Object()).kind;
        switch (slot.binaryType) {
        case BinaryType::String:
            fits = kind == ObjectKind::String;
            break;
        case BinaryType::Object:
            fits = true;
            break;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // Arrays are let through because a class name may denote an array type: the _items
            // member of a list is declared as a class named "Item[]". The name itself is not
            // compared.
            fits = kind != ObjectKind::String;
            break;
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            // Any array is accepted here; its element type is not compared with the slot's.
            fits = kind == ObjectKind::Array;
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return fits;
}

// Kept apart from the check so that the message text is built only when a value is refused.
void Message::RefuseValue(const MemberType& slot, std::string_view what) const {
    throw std::invalid_argument("Nrbf::Message: value does not fit " + std::string(what) +
                                " of type " + TypeName(slot));
}

void Message::SetMember(ObjectIndex object, std::uint32_t member, Value value) {
    const ObjectEntry& entry = At(object);
    if (entry.kind != ObjectKind::Class) {
        throw std::invalid_argument("Nrbf::Message: object is not a class instance");
    }
    const ClassEntry& type = classes[entry.detail];
    if (member >= type.memberCount) {
        throw std::out_of_range("Nrbf::Message: member index out of range");
    }
    const ClassMember& declared = members[type.firstMember + member];
    if (!Fits(declared.type, value)) [[unlikely]] {
        RefuseValue(declared.type, "member " + std::string(Text(declared.name)));
    }
    // The write comes after all checks, so a refused value leaves the old one in place.
    values[entry.first + member] = value;
}

// Searches the members by name on each call; code that sets the same member on many objects does
// better to look up the index once.
void Message::SetMember(ObjectIndex object, std::string_view member, Value value) {
    const std::optional<std::uint32_t> found = FindMember(ClassOf(object), member);
    if (!found) {
        throw std::out_of_range("Nrbf::Message: no member " + std::string(member));
    }
    SetMember(object, *found, value);
}

void Message::SetElement(ObjectIndex array, std::uint32_t index, Value value) {
    SetElements(array, index, std::span<const Value>(&value, 1));
}

void Message::SetElements(ObjectIndex array, std::uint32_t index, std::span<const Value> items) {
    const ObjectEntry& entry = At(array);
    const ArrayEntry& info = ArrayAt(array);
    // Testing the index first keeps the subtraction from wrapping. With length 10 and index 8 up
    // to two items fit, and an empty span is accepted even at index 10, which AddList relies on
    // for empty lists.
    if (index > info.length || items.size() > info.length - index) {
        throw std::out_of_range("Nrbf::Message: array index out of range");
    }
    // The whole batch is checked before the first write, so one bad item leaves the array
    // unchanged.
    for (const Value& value : items) {
        if (!Fits(info.element, value)) [[unlikely]] {
            RefuseValue(info.element, "array element");
        }
    }
    const std::size_t size = PrimitiveSize(info.element.primitiveType);
    // These elements live as raw bytes in the text, so they are overwritten in place and the
    // buffer does not grow.
    if (info.element.binaryType == BinaryType::Primitive && size > 0) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            StorePrimitive(items[i], text.data() + entry.first + (index + i) * size);
        }
        return;
    }
    // Up to the dense prefix, slot and stored entry have the same position. Past it one entry may
    // stand for a run of nulls, so writing by slot number would hit the wrong entry.
    if (index + items.size() > info.densePrefix) {
        throw std::out_of_range("Nrbf::Message: element lies past a decoded null run");
    }
    std::copy(items.begin(), items.end(), values.begin() + entry.first + index);
}

void Message::SetRoot(ObjectIndex object) {
    // Called for its range check alone, before the root is changed.
    At(object);
    root = object;
    hasRoot = true;
}

std::string_view Message::LibraryName(LibraryIndex library) const {
    // The system library has no row in the table, so this case must come before the bounds test.
    // ListView::From depends on the empty name.
    if (library == systemLibrary) {
        return {};
    }
    if (ToIndex(library) >= libraries.size()) {
        throw std::out_of_range("Nrbf::Message: library index out of range");
    }
    return Text(libraries[ToIndex(library)].name);
}

std::span<const ClassMember> Message::Members(ClassIndex type) const {
    const ClassEntry& entry = ClassAt(type);
    return std::span<const ClassMember>(members).subspan(entry.firstMember, entry.memberCount);
}

// The span's subscript is not checked, so the member must be below the class's member count.
std::string_view Message::MemberName(ClassIndex type, std::uint32_t member) const {
    return Text(Members(type)[member].name);
}

std::optional<std::uint32_t> Message::FindMember(ClassIndex type, std::string_view name) const {
    const ClassEntry& entry = ClassAt(type);
    const ClassMember* list = members.data() + entry.firstMember;
    for (std::uint32_t i = 0; i < entry.memberCount; ++i) {
        // Names lie inside `text` by construction; compare in place.
        if (list[i].name.length == name.size() &&
            std::memcmp(text.data() + list[i].name.offset, name.data(), name.size()) == 0) {
            return i;
        }
    }
    return std::nullopt;
}

const MemberType& Message::ElementType(ObjectIndex array) const {
    return ArrayAt(array).element;
}

std::uint32_t Message::ArrayLength(ObjectIndex array) const {
    return ArrayAt(array).length;
}

// Handles an index anywhere in the array, despite its name: fixed-size primitives come from the
// text, dense slots straight from the values, and the rest by walking the entries after the
// prefix. That walk starts over on each call, so its cost grows with the entries passed.
Value Message::ElementPastDensePrefix(const ObjectEntry& entry, const ArrayEntry& info,
                                      std::uint32_t index) const {
    if (index >= info.length) {
        throw std::out_of_range("Nrbf::Message: array index out of range");
    }
    const std::size_t size = PrimitiveSize(info.element.primitiveType);
    if (info.element.binaryType == BinaryType::Primitive && size > 0) {
        return LoadPrimitive(info.element.primitiveType,
                             text.data() + entry.first + std::size_t{index} * size);
    }
    if (index < info.densePrefix) {
        return values[entry.first + index];
    }
    std::uint32_t position = info.densePrefix;
    for (std::uint32_t stored = info.densePrefix; stored < info.entryCount; ++stored) {
        const Value value = values[entry.first + stored];
        const std::uint32_t span = value.Kind() == ValueKind::NullRun ? value.RunLength() : 1;
        // With a dense prefix of 2 followed by a run of 5 nulls and one object, slots 2 to 6 are
        // null and slot 7 is the object: 7 - 2 is not below 5, the position moves to 7, and 0 is
        // below 1. The position moves only by spans that end at or before the index, so the
        // subtraction cannot wrap.
        if (index - position < span) {
            return value.Kind() == ValueKind::NullRun ? Value::Null() : value;
        }
        position += span;
    }
    // Slots that no stored entry covers read as null.
    return Value::Null();
}

std::string Message::TypeName(const MemberType& type) const {
    const bool named =
        type.binaryType == BinaryType::SystemClass || type.binaryType == BinaryType::Class;
    // The class name reference is set for named types alone, so it is not read for the others.
    return DescribeType(type, named ? Text(type.className) : std::string_view{});
}

// Takes the class name as text and uses no message, so a type can be described before it is
// stored.
std::string Message::DescribeType(const MemberType& type, std::string_view className) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
        return std::string(PrimitiveTypeName(type.primitiveType));
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
    case BinaryType::Class:
        return std::string(className);
    case BinaryType::ObjectArray:
        return "Object[]";
    case BinaryType::StringArray:
        return "String[]";
    case BinaryType::PrimitiveArray:
        return std::string(PrimitiveTypeName(type.primitiveType)) + "[]";
    }
    // Reached when the value matches none of the cases, so that an error text can still be built.
    return "?";
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
        return "Boolean";
    case PrimitiveType::Byte:
        return "Byte";
    case PrimitiveType::Char:
        return "Char";
    case PrimitiveType::Decimal:
        return "Decimal";
    case PrimitiveType::Double:
        return "Double";
    case PrimitiveType::Int16:
        return "Int16";
    case PrimitiveType::Int32:
        return "Int32";
    case PrimitiveType::Int64:
        return "Int64";
    case PrimitiveType::SByte:
        return "SByte";
    case PrimitiveType::Single:
        return "Single";
    case PrimitiveType::TimeSpan:
        return "TimeSpan";
    case PrimitiveType::DateTime:
        return "DateTime";
    case PrimitiveType::UInt16:
        return "UInt16";
    case PrimitiveType::UInt32:
        return "UInt32";
    case PrimitiveType::UInt64:
        return "UInt64";
    case PrimitiveType::Null:
        return "Null";
    case PrimitiveType::String:
        return "String";
    // PrimitiveType::None, the default for types that carry no primitive, ends up here as well.
    default:
        return "unknown primitive";
    }
}

// Names the kind of type and not the type itself: for a class this gives "Class", where
// DescribeType gives the name of the class.
std::string_view BinaryTypeName(BinaryType type) {
    switch (type) {
    case BinaryType::Primitive:
        return "Primitive";
    case BinaryType::String:
        return "String";
    case BinaryType::Object:
        return "Object";
    case BinaryType::SystemClass:
        return "SystemClass";
    case BinaryType::Class:
        return "Class";
    case BinaryType::ObjectArray:
        return "ObjectArray";
    case BinaryType::StringArray:
        return "StringArray";
    case BinaryType::PrimitiveArray:
        return "PrimitiveArray";
    }
    return "unknown binary type";
}

} // namespace Engine::Nrbf
