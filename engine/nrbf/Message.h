#pragma once

#include "engine/nrbf/Index.h"
#include "engine/nrbf/MemberType.h"
#include "engine/nrbf/Value.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

enum class ObjectKind : std::uint8_t { Class, String, Array };

// One MS-NRBF message as an object graph: libraries, classes with typed members, and objects
// (class instances, strings, arrays) whose values refer to each other by ObjectIndex. The reader
// produces one; a program builds one and hands it to the writer. All names and strings live in
// one text buffer (for a decoded message, the input itself), so the tables stay flat.
//
// The building calls treat a wrong index, a value of the wrong type for its member, or a string
// that is not UTF-8 as a programmer error and throw std::out_of_range or std::invalid_argument.
class Message {
public:
    // --- Building ---

    // Room for this many objects, values (members plus array slots) and bytes of names and
    // strings, so that building a graph of known size does not regrow the tables.
    void Reserve(std::size_t objectCount, std::size_t valueCount, std::size_t textBytes);
    // Empties the message but keeps its tables' room, for building the next one of the same size.
    void Clear();

    LibraryIndex AddLibrary(std::string_view name);
    // A class of `library`, or of the system library (mscorlib) when it is `systemLibrary`.
    ClassIndex AddClass(std::string_view name, LibraryIndex library,
                        std::span<const MemberSpec> members);
    ClassIndex AddClass(std::string_view name, LibraryIndex library,
                        std::initializer_list<MemberSpec> members) {
        return AddClass(name, library,
                        std::span<const MemberSpec>(members.begin(), members.size()));
    }
    // An instance whose members start zero (primitives) or null. An object is written once and
    // referred to by id; a struct (a .NET value type) is written inline wherever it is used.
    ObjectIndex AddObject(ClassIndex type);
    ObjectIndex AddStruct(ClassIndex type);
    ObjectIndex AddString(std::string_view text);
    // An array of references (strings, objects, nested arrays) with `length` null elements.
    ObjectIndex AddArray(const TypeSpec& element, std::uint32_t length);
    // The same with an element type the message already stores (a member's, another array's).
    ObjectIndex AddArray(const MemberType& element, std::uint32_t length);
    ObjectIndex AddPrimitiveArray(PrimitiveType type, std::span<const Value> elements);
    // A Decimal value, whose text ("-12.5") the message keeps.
    Value AddDecimal(std::string_view text);

    void SetMember(ObjectIndex object, std::uint32_t member, Value value);
    void SetMember(ObjectIndex object, std::string_view member, Value value);
    void SetElement(ObjectIndex array, std::uint32_t index, Value value);
    // Elements `index`, `index` + 1… of the array, one per item.
    void SetElements(ObjectIndex array, std::uint32_t index, std::span<const Value> items);
    void SetRoot(ObjectIndex root);

    // --- Inspection ---

    bool HasRoot() const { return hasRoot; }
    ObjectIndex Root() const { return root; }

    std::uint32_t ObjectCount() const { return static_cast<std::uint32_t>(objects.size()); }
    ObjectKind Kind(ObjectIndex object) const { return At(object).kind; }
    // The id the stream gave the object (negative for value types, as .NET writes them);
    // 0 for an object built in memory. The writer assigns its own ids.
    std::int32_t Id(ObjectIndex object) const { return At(object).id; }
    // Where the object's record starts in the stream it was read from.
    std::uint32_t Offset(ObjectIndex object) const { return At(object).offset; }
    bool IsStruct(ObjectIndex object) const { return At(object).isStruct; }

    std::uint32_t LibraryCount() const { return static_cast<std::uint32_t>(libraries.size()); }
    std::string_view LibraryName(LibraryIndex library) const;

    std::uint32_t ClassCount() const { return static_cast<std::uint32_t>(classes.size()); }
    ClassIndex ClassOf(ObjectIndex object) const {
        return ClassIndex{AtKind(object, ObjectKind::Class).detail};
    }
    std::string_view ClassName(ClassIndex type) const { return Text(ClassAt(type).name); }
    LibraryIndex ClassLibrary(ClassIndex type) const { return ClassAt(type).library; }
    std::span<const ClassMember> Members(ClassIndex type) const;
    std::string_view MemberName(ClassIndex type, std::uint32_t member) const;
    std::optional<std::uint32_t> FindMember(ClassIndex type, std::string_view name) const;
    std::span<const Value> MemberValues(ObjectIndex object) const {
        const ObjectEntry& entry = AtKind(object, ObjectKind::Class);
        return std::span<const Value>(values).subspan(entry.first,
                                                      classes[entry.detail].memberCount);
    }

    std::string_view StringOf(ObjectIndex object) const {
        const ObjectEntry& entry = AtKind(object, ObjectKind::String);
        return Text({entry.first, entry.detail});
    }

    const MemberType& ElementType(ObjectIndex array) const;
    std::uint32_t ArrayLength(ObjectIndex array) const;
    // Element `index`, null runs expanded. Constant time up to the first null run (for a list's
    // array, every slot below its count), a scan of the stored entries past it.
    Value Element(ObjectIndex array, std::uint32_t index) const {
        const ObjectEntry& entry = AtKind(array, ObjectKind::Array);
        const ArrayEntry& info = arrays[entry.detail];
        if (index < info.densePrefix && info.element.binaryType != BinaryType::Primitive) {
            return values[entry.first + index];
        }
        return ElementPastDensePrefix(entry, info, index);
    }

    std::string_view Text(TextRef text) const {
        return std::string_view(this->text).substr(text.offset, text.length);
    }
    std::string_view DecimalText(Value value) const { return Text(value.DecimalText()); }
    // "Int32", "String", "Object[]", a class name…, for descriptions.
    std::string TypeName(const MemberType& type) const;

private:
    friend class Reader;
    friend class Writer;

    struct LibraryEntry {
        TextRef name;
    };
    struct ClassEntry {
        TextRef name;
        LibraryIndex library;
        std::uint32_t firstMember;
        std::uint32_t memberCount;
    };
    struct ObjectEntry {
        std::int32_t id;
        std::uint32_t offset;
        ObjectKind kind;
        bool isStruct;
        std::uint16_t spare;
        std::uint32_t
            first; // first value; the text of a string; the raw bytes of a primitive array
        std::uint32_t detail; // class index; string length; array index
    };
    struct ArrayEntry {
        MemberType element;
        std::uint32_t length;
        std::uint32_t entryCount;  // stored values (a null run is one)
        std::uint32_t densePrefix; // stored values before the first null run
    };

    // The type name with the class name given, for callers whose names are not in `text` yet.
    static std::string DescribeType(const MemberType& type, std::string_view className);

    // The checks of the accessors below are inline, for loaders that walk every record; what
    // they throw is built out of line.
    const ObjectEntry& At(ObjectIndex object) const {
        if (ToIndex(object) >= objects.size()) [[unlikely]] {
            ThrowNoObject();
        }
        return objects[ToIndex(object)];
    }
    const ObjectEntry& AtKind(ObjectIndex object, ObjectKind kind) const {
        const ObjectEntry& entry = At(object);
        if (entry.kind != kind) [[unlikely]] {
            ThrowNotKind(kind);
        }
        return entry;
    }
    const ClassEntry& ClassAt(ClassIndex type) const {
        if (ToIndex(type) >= classes.size()) [[unlikely]] {
            ThrowNoClass();
        }
        return classes[ToIndex(type)];
    }
    const ArrayEntry& ArrayAt(ObjectIndex array) const {
        return arrays[AtKind(array, ObjectKind::Array).detail];
    }
    [[noreturn, gnu::cold]] static void ThrowNoObject();
    [[noreturn, gnu::cold]] static void ThrowNoClass();
    [[noreturn, gnu::cold]] static void ThrowNotKind(ObjectKind kind);
    Value ElementPastDensePrefix(const ObjectEntry& entry, const ArrayEntry& info,
                                 std::uint32_t index) const;
    TextRef AppendText(std::string_view piece);
    MemberType StoreType(const TypeSpec& declared);
    ObjectIndex AddInstance(ClassIndex type, bool isStruct);
    bool Fits(const MemberType& slot, Value value) const;
    // The description is built only here: building a graph sets many members.
    [[noreturn, gnu::cold]] void RefuseValue(const MemberType& slot, std::string_view what) const;

    std::string text;
    std::vector<LibraryEntry> libraries;
    std::vector<ClassEntry> classes;
    std::vector<ClassMember> members;
    std::vector<ObjectEntry> objects;
    std::vector<Value> values;
    std::vector<ArrayEntry> arrays;
    ObjectIndex root{};
    bool hasRoot = false;
};

} // namespace Engine::Nrbf
