#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Text {

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF, no truncated
// sequence. Returns the offset of the first byte of the first invalid sequence, or npos.
std::size_t FindInvalidUtf8(std::string_view bytes);

inline bool IsValidUtf8(std::string_view bytes) {
    return FindInvalidUtf8(bytes) == std::string_view::npos;
}

// One scalar value decoded from the start of `bytes`; length 0 when the start is not strict UTF-8.
struct Utf8Scalar {
    char32_t value = 0;
    std::size_t length = 0;
};

Utf8Scalar DecodeUtf8Scalar(std::string_view bytes);

// Appends the UTF-8 form of a scalar value; surrogates and values above U+10FFFF are not scalars
// and append nothing (returns false).
bool AppendUtf8(std::string& out, char32_t value);

} // namespace Engine::Text
