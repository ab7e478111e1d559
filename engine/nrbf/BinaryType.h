#pragma once

#include <cstdint>
#include <string_view>

namespace Engine::Nrbf {

// [MS-NRBF] BinaryTypeEnumeration: the declared type of a class member or array element.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

constexpr bool IsBinaryType(std::uint8_t code) {
    return code <= 7;
}

std::string_view BinaryTypeName(BinaryType type);

} // namespace Engine::Nrbf
