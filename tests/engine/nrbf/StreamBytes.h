/*
 * Builds a byte string for stream tests by appending fields to one buffer. Most calls return the
 * same object, so a stream reads as one chain that ends in data; nothing checks the fields or
 * their order.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Hand-made MS-NRBF streams for tests: each call appends one field in wire form.
struct StreamBytes {
    std::string data;

    std::size_t Size() const { return data.size(); }
    StreamBytes& U8(std::uint8_t value) {
        data.push_back(static_cast<char>(value));
        return *this;
    }
    StreamBytes& I32(std::int32_t value) {
        char bytes[4];
        std::memcpy(bytes, &value, 4);
        data.append(bytes, 4);
        return *this;
    }
    StreamBytes& I64(std::int64_t value) {
        char bytes[8];
        std::memcpy(bytes, &value, 8);
        data.append(bytes, 8);
        return *this;
    }
    StreamBytes& Raw(std::string_view bytes) {
        data.append(bytes);
        return *this;
    }
    // A LengthPrefixedString.
    StreamBytes& Str(std::string_view text) {
        // Seven bits go in each byte, lowest first, with the high bit set while more follow: 300
        // becomes AC 02. The loop body runs at least once, so empty text still writes its zero
        // length.
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length ? (low | 0x80) : low);
        } while (length);
        return Raw(text);
    }
    StreamBytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    StreamBytes& Library(std::int32_t id, std::string_view name) {
        return U8(12).I32(id).Str(name);
    }
    StreamBytes& End() { return U8(11); }
};
