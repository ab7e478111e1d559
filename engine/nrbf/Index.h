#pragma once

#include <cstdint>

namespace Engine::Nrbf {

// Positions in a Message's tables; distinct types so that an object is never taken for a class.
enum class ObjectIndex : std::uint32_t {};
enum class ClassIndex : std::uint32_t {};
enum class LibraryIndex : std::uint32_t {};

// The library of system classes (mscorlib), which the stream never names.
inline constexpr LibraryIndex systemLibrary{0xFFFFFFFFu};

constexpr std::uint32_t ToIndex(ObjectIndex index) {
    return static_cast<std::uint32_t>(index);
}
constexpr std::uint32_t ToIndex(ClassIndex index) {
    return static_cast<std::uint32_t>(index);
}
constexpr std::uint32_t ToIndex(LibraryIndex index) {
    return static_cast<std::uint32_t>(index);
}

// A piece of a Message's text (names, strings): offsets stay valid when the message is copied.
struct TextRef {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

} // namespace Engine::Nrbf
