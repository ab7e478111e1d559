/*
 * Encodes bytes three at a time into four characters of six bits each, then the one or two left
 * over.
 */
#include "engine/text/Base64.h"

#include <cstdint>

namespace Engine::Text {

std::string Base64Encode(std::string_view bytes) {
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Rounds up to whole groups, so 4 bytes give (4 + 2) / 3 * 4 = 8 characters; the '=' fill puts
    // the padding in place beforehand.
    std::string encoded((bytes.size() + 2) / 3 * 4, '=');
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    char* out = encoded.data();
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3, out += 4) {
        std::uint32_t group = in[i] << 16 | in[i + 1] << 8 | in[i + 2];
        out[0] = alphabet[group >> 18];
        out[1] = alphabet[(group >> 12) & 63];
        out[2] = alphabet[(group >> 6) & 63];
        out[3] = alphabet[group & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero bits: the single byte 65 gives the indexes 16 and 16, hence
        // "QQ==".
        std::uint32_t group = in[i] << 16 | (rest == 2 ? in[i + 1] << 8 : 0);
        out[0] = alphabet[group >> 18];
        out[1] = alphabet[(group >> 12) & 63];
        if (rest == 2) {
            out[2] = alphabet[(group >> 6) & 63];
        }
    }
    return encoded;
}

} // namespace Engine::Text
