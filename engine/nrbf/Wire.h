#pragma once

#include "engine/nrbf/PrimitiveType.h"
#include "engine/nrbf/RecordType.h"
#include "engine/nrbf/Value.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine::Nrbf {

// The stream is little-endian; so are the targets, which lets a value be one memcpy.
static_assert(std::endian::native == std::endian::little, "the codec assumes a little-endian host");

// A fixed-size primitive (PrimitiveSize > 0) from its wire bytes; fixed-width copies compile
// to single loads.
inline Value LoadPrimitive(PrimitiveType type, const char* bytes) {
    switch (PrimitiveSize(type)) {
    case 1:
        return Value::FromBits(type, static_cast<std::uint8_t>(*bytes));
    case 2: {
        std::uint16_t bits;
        std::memcpy(&bits, bytes, 2);
        return Value::FromBits(type, bits);
    }
    case 4: {
        std::uint32_t bits;
        std::memcpy(&bits, bytes, 4);
        return Value::FromBits(type, bits);
    }
    default: {
        std::uint64_t bits;
        std::memcpy(&bits, bytes, 8);
        return Value::FromBits(type, bits);
    }
    }
}

// The wire bytes of a fixed-size primitive.
inline void StorePrimitive(Value value, char* bytes) {
    const std::uint64_t bits = value.Bits();
    std::memcpy(bytes, &bits, PrimitiveSize(value.Type()));
}

// A string's length prefix (seven bits a byte, low first) at `out`, which has room for 5 bytes;
// returns the bytes written.
inline std::size_t StoreLengthPrefix(std::uint32_t length, char* out) {
    std::size_t used = 0;
    do {
        const auto low = static_cast<std::uint8_t>(length & 0x7F);
        length >>= 7;
        out[used++] = static_cast<char>(length ? (low | 0x80) : low);
    } while (length);
    return used;
}

// The record of a run of `count` (>= 1) null elements, as .NET writes it: ObjectNull,
// ObjectNullMultiple256 or ObjectNullMultiple, at `out`, which has room for 5 bytes; returns the
// bytes written.
inline std::size_t StoreNullRun(std::uint32_t count, char* out) {
    if (count == 1) {
        out[0] = static_cast<char>(RecordType::ObjectNull);
        return 1;
    }
    if (count <= 0xFF) {
        out[0] = static_cast<char>(RecordType::ObjectNullMultiple256);
        out[1] = static_cast<char>(count);
        return 2;
    }
    out[0] = static_cast<char>(RecordType::ObjectNullMultiple);
    std::memcpy(out + 1, &count, 4);
    return 5;
}

// The text of a Decimal: [-]digits[.digits], as .NET writes one with the invariant culture.
inline bool IsDecimalText(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') {
        ++at;
    }
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            ++at;
        }
        return at > start;
    };
    if (!digits()) {
        return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (!digits()) {
            return false;
        }
    }
    return at == text.size();
}

} // namespace Engine::Nrbf
