#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine::Nrbf {

// [MS-NRBF] PrimitiveTypeEnumeration. 4 is unused by the format; Null and String never describe
// a primitive value, so this codec rejects all three where a primitive is expected.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// True for the types a primitive value can have (1-3, 5-16).
constexpr bool IsValuePrimitive(PrimitiveType type) {
    const auto code = static_cast<std::uint8_t>(type);
    return code >= 1 && code <= 16 && code != 4;
}

// Bytes of a value on the wire; 0 for the variable-length Char (UTF-8) and Decimal (text).
constexpr std::size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

std::string_view PrimitiveTypeName(PrimitiveType type);

} // namespace Engine::Nrbf
