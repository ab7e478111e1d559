/*
 * Turns marked-up bytes into styled characters in one pass, and escapes plain text so that the
 * same pass gives it back unchanged. At each position the parser tries an escape pair, then a tag,
 * then one UTF-8 character; the escape has to come first, or an escaped '<' could open a tag. Both
 * directions must agree on which two characters an escape may precede.
 */
#include "engine/draw/RichText.h"

namespace Engine::Draw {

namespace {
constexpr char32_t replacement = 0xFFFD;
constexpr char escape = '\x1b';

// Reads one codepoint at `at` and moves past it.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this many bytes; a lower one is an overlong form, refused
    // below.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++at;
        return replacement;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
        ++at;
        return replacement;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(at + static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // 0xC3 followed by "<i>" gives U+FFFD and still starts italics.
            ++at;
            return replacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return replacement;
    }
    return value;
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view tag) {
    // substr stops at the end of the text, so a tag cut short there does not match.
    return text.substr(at, tag.size()) == tag;
}
} // namespace

std::string EscapeRichText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        // Testing single bytes is enough, as every byte of a longer UTF-8 sequence is 0x80 or
        // more. Escape a text once only: a second pass would make the first pass's ESC visible.
        if (c == '<' || c == escape) {
            escaped += escape;
        }
        escaped += c;
    }
    return escaped;
}

void ParseRichText(std::string_view text, std::vector<StyledChar>& out) {
    out.clear();
    int italicDepth = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // An ESC before anything else, or at the very end, falls through and is kept as a
        // character.
        if (text[at] == escape && at + 1 < text.size() &&
            (text[at + 1] == '<' || text[at + 1] == escape)) {
            out.push_back({static_cast<char32_t>(text[at + 1]),
                           italicDepth > 0 ? FontStyle::Italic : FontStyle::Regular});
            at += 2;
            continue;
        }
        if (text[at] == '<') {
            if (StartsWith(text, at, "<i>")) {
                ++italicDepth;
                at += 3;
                continue;
            }
            if (StartsWith(text, at, "</i>")) {
                if (italicDepth > 0) {
                    --italicDepth;
                }
                at += 4;
                continue;
            }
        }
        char32_t codepoint = DecodeUtf8(text, at);
        out.push_back({codepoint, italicDepth > 0 ? FontStyle::Italic : FontStyle::Regular});
    }
}

} // namespace Engine::Draw
