#pragma once

#include "engine/nrbf/BinaryType.h"
#include "engine/nrbf/Index.h"
#include "engine/nrbf/PrimitiveType.h"

#include <string_view>

namespace Engine::Nrbf {

// The declared type of a class member or of an array's elements: the BinaryType and its
// additional information, as a Message stores it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::None; // Primitive and PrimitiveArray
    LibraryIndex library = systemLibrary;              // Class
    TextRef className;                                 // SystemClass and Class
};

// The same, with the class name as text, for building a message.
struct TypeSpec {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::None;
    std::string_view className;
    LibraryIndex library = systemLibrary;

    static constexpr TypeSpec Primitive(PrimitiveType type) {
        return {BinaryType::Primitive, type, {}, systemLibrary};
    }
    static constexpr TypeSpec String() {
        return {BinaryType::String, PrimitiveType::None, {}, systemLibrary};
    }
    static constexpr TypeSpec Object() {
        return {BinaryType::Object, PrimitiveType::None, {}, systemLibrary};
    }
    static constexpr TypeSpec SystemClass(std::string_view name) {
        return {BinaryType::SystemClass, PrimitiveType::None, name, systemLibrary};
    }
    static constexpr TypeSpec Class(std::string_view name, LibraryIndex library) {
        return {BinaryType::Class, PrimitiveType::None, name, library};
    }
    static constexpr TypeSpec ObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::None, {}, systemLibrary};
    }
    static constexpr TypeSpec StringArray() {
        return {BinaryType::StringArray, PrimitiveType::None, {}, systemLibrary};
    }
    static constexpr TypeSpec PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, systemLibrary};
    }
};

struct MemberSpec {
    std::string_view name;
    TypeSpec type;
};

struct ClassMember {
    TextRef name;
    MemberType type;
};

} // namespace Engine::Nrbf
