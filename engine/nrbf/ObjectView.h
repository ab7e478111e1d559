#pragma once

#include "engine/nrbf/Message.h"
#include "engine/nrbf/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

class ArrayView;
class ClassView;

// A member name for ClassView's accessors. A key that lives across a loop remembers where the
// member sits in the last class it was looked up in, so walking many records of one class
// compares names once.
class MemberKey {
public:
    MemberKey(std::string_view name) : name(name) {}
    MemberKey(const char* name) : name(name) {}
    std::string_view Name() const { return name; }

private:
    friend class ClassView;
    std::string_view name;
    mutable const Message* cachedMessage = nullptr;
    mutable ClassIndex cachedType{};
    mutable std::uint32_t cachedIndex = 0;
};

// Walking a message with type checks: every accessor either returns the value it names or an
// Error that says which member of which object did not match. A null reference is not an error
// where the member may be null; those accessors return std::nullopt for it.

// Any object of a message.
class ObjectView {
public:
    ObjectView(const Message& message, ObjectIndex index) : message(&message), index(index) {}

    const Message& Owner() const { return *message; }
    ObjectIndex Index() const { return index; }
    ObjectKind Kind() const { return message->Kind(index); }
    // "class 'SkinSaveData' (object id 17, record at byte 1234)", for descriptions.
    std::string Describe() const;

    // An instance; of class `className` unless that is empty.
    Result<ClassView> AsClass(std::string_view className = {}) const;
    Result<ArrayView> AsArray() const;
    Result<std::string_view> AsString() const;

private:
    const Message* message;
    ObjectIndex index;
};

class ClassView {
public:
    const Message& Owner() const { return *message; }
    ObjectIndex Index() const { return index; }
    ClassIndex Type() const { return type; }
    std::string_view Name() const { return message->ClassName(type); }
    std::string_view LibraryName() const {
        return message->LibraryName(message->ClassLibrary(type));
    }
    std::string Describe() const { return ObjectView(*message, index).Describe(); }

    std::uint32_t MemberCount() const {
        return static_cast<std::uint32_t>(message->Members(type).size());
    }
    std::string_view MemberName(std::uint32_t member) const {
        return message->MemberName(type, member);
    }
    const MemberType& DeclaredType(std::uint32_t member) const {
        return message->Members(type)[member].type;
    }

    // The raw value of a member.
    Result<Value> Get(const MemberKey& member) const;
    // A primitive member holding exactly `type` (declared so, or boxed in an Object member).
    Result<Value> GetPrimitive(const MemberKey& member, PrimitiveType type) const;
    Result<bool> GetBoolean(const MemberKey& member) const;
    Result<std::int32_t> GetInt32(const MemberKey& member) const;
    Result<std::int64_t> GetInt64(const MemberKey& member) const;
    Result<float> GetSingle(const MemberKey& member) const;
    Result<double> GetDouble(const MemberKey& member) const;
    Result<std::optional<std::string_view>> GetString(const MemberKey& member) const;
    Result<std::optional<ObjectView>> GetObject(const MemberKey& member) const;
    // A class instance, null allowed; of class `className` unless that is empty.
    Result<std::optional<ClassView>> GetClass(const MemberKey& member,
                                              std::string_view className = {}) const;
    // A struct member: present by nature, of class `className` unless that is empty.
    Result<ClassView> GetStruct(const MemberKey& member, std::string_view className = {}) const;
    Result<std::optional<ArrayView>> GetArray(const MemberKey& member) const;

private:
    friend class ObjectView;
    ClassView(const Message& message, ObjectIndex index, ClassIndex type)
        : message(&message), index(index), type(type) {}
    Error Mismatch(const MemberKey& member, std::string_view expected, Value found) const;

    const Message* message;
    ObjectIndex index;
    ClassIndex type;
};

class ArrayView {
public:
    const Message& Owner() const { return *message; }
    ObjectIndex Index() const { return index; }
    std::string Describe() const { return ObjectView(*message, index).Describe(); }
    std::uint32_t Length() const { return message->ArrayLength(index); }
    const MemberType& ElementType() const { return message->ElementType(index); }

    // Element `index` (std::out_of_range past the end), null runs expanded.
    Value At(std::uint32_t element) const { return message->Element(index, element); }
    Result<std::optional<ClassView>> ClassAt(std::uint32_t element,
                                             std::string_view className = {}) const;
    Result<std::optional<std::string_view>> StringAt(std::uint32_t element) const;

private:
    friend class ObjectView;
    ArrayView(const Message& message, ObjectIndex index) : message(&message), index(index) {}

    const Message* message;
    ObjectIndex index;
};

} // namespace Engine::Nrbf
