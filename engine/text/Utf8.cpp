/*
 * Checks, decodes and encodes UTF-8. SequenceLength holds the rules for a well-formed sequence,
 * and both FindInvalidUtf8 and DecodeUtf8Scalar rely on it, so they agree on what is valid.
 * AppendUtf8 goes the other way and refuses the values that SequenceLength would not accept in
 * encoded form.
 */
#include "engine/text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace Engine::Text {

namespace {

// Length of the strict sequence starting at `at`, or 0 when it is invalid or cut off.
std::size_t SequenceLength(const unsigned char* bytes, std::size_t at, std::size_t size) {
    const unsigned char lead = bytes[at];
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length;
    unsigned char low = 0x80;  // range of the second byte, which rules out overlong forms,
    unsigned char high = 0xBF; // surrogates and values above U+10FFFF
    // C0 and C1 are left out because they could only start overlong forms of values below 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            // E0 followed by a byte below A0 would encode a value under 0x800, which fits in two
            // bytes.
            low = 0xA0;
        } else if (lead == 0xED) {
            // ED A0 would be the start of U+D800, the first surrogate.
            high = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;
        }
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read. The subtraction cannot wrap, as callers
    // pass an `at` below `size`.
    if (size - at < length) {
        return 0;
    }
    if (bytes[at + 1] < low || bytes[at + 1] > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if ((bytes[at + i] & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::size_t FindInvalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        // Identifiers are mostly ASCII: skip eight bytes at a time while no high bit is set.
        while (size - at >= 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            // The mask tests the top bit of all eight bytes at once, so the machine's byte order
            // does not matter.
            if (word & 0x8080808080808080ull) {
                break;
            }
            at += 8;
        }
        if (at == size) {
            break;
        }
        const std::size_t length = SequenceLength(bytes, at, size);
        if (length == 0) {
            return at;
        }
        at += length;
    }
    return std::string_view::npos;
}

Utf8Scalar DecodeUtf8Scalar(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = SequenceLength(bytes, 0, text.size());
    if (length == 0) {
        return {};
    }
    // Indexed by sequence length, it strips the length marker from the lead byte. For E2 82 AC the
    // value goes 0x2, 0x82, 0x20AC.
    static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = bytes[0] & leadMask[length];
    for (std::size_t i = 1; i < length; ++i) {
        value = (value << 6) | (bytes[i] & 0x3F);
    }
    return {value, length};
}

bool AppendUtf8(std::string& out, char32_t value) {
    // Surrogates are tested first, because the three-byte branch below would otherwise encode
    // them.
    if (value >= 0xD800 && value <= 0xDFFF) {
        return false;
    }
    if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x800) {
        // U+00E9 becomes C3 A9: the top bits give 3, the low six give 0x29.
        out.push_back(static_cast<char>(0xC0 | (value >> 6)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (value >> 12)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else if (value <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (value >> 18)));
        out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
    } else {
        return false;
    }
    return true;
}

} // namespace Engine::Text
