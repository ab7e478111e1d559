/*
 * Checks strict UTF-8 handling in both directions. A table of byte strings pins where validation
 * reports the first bad sequence, then single scalars are decoded and encoded back to the same
 * bytes.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>
#include <string>

using Engine::Text::DecodeUtf8Scalar;
using Engine::Text::FindInvalidUtf8;

namespace {

// The value FindInvalidUtf8 gives when nothing is wrong, so well-formed rows go through the same
// comparison as the others.
constexpr std::size_t valid = std::string_view::npos;

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::size_t invalidAt;
};

} // namespace

TEST(Utf8, FindsTheFirstByteOfEveryNonStrictSequence) {
    // The expected offset is that of the sequence's first byte, not of the byte that breaks it: in
    // E2 28 A1 the 28 at offset 1 is at fault, yet the answer is 0.
    const Utf8Case cases[] = {
        {"empty", "", valid},
        {"ascii longer than a word", "0123456789abcdefXYZ", valid},
        {"two, three and four bytes", "\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", valid},
        {"extremes U+0080 U+07FF U+0800 U+FFFF U+10000 U+10FFFF",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", valid},
        {"around surrogates U+D7FF U+E000", "\xED\x9F\xBF\xEE\x80\x80", valid},
        {"bad byte after eight ascii", "abcdefgh\x80", 8},
        {"bad byte deep in ascii", "abcdefghijklmnopq\xFF", 17},
        {"lone continuation", "a\x80", 1},
        {"overlong two-byte slash", "\xC0\xAF", 0},
        {"overlong two-byte C1", "\xC1\xBF", 0},
        {"overlong three-byte", "ab\xE0\x80\xAF", 2},
        {"overlong four-byte", "\xF0\x80\x80\xAF", 0},
        {"high surrogate", "x\xED\xA0\x80", 1},
        {"low surrogate", "\xED\xBF\xBF", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"F5 lead", "\xF5\x80\x80\x80", 0},
        {"truncated three-byte", "ok\xE2\x82", 2},
        {"truncated four-byte", "\xF0\x9F\x98", 0},
        {"continuation missing mid-sequence", "\xE2\x28\xA1", 0},
        {"valid then invalid", "\xC3\xA9\xC3", 2},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(FindInvalidUtf8(c.bytes), c.invalidAt) << c.name;
    }
}

TEST(Utf8, DecodesOneScalarAndAppendsItBack) {
    const std::string samples[] = {"A", "\xC3\xA9", "\xE2\x9C\x93", "\xF0\x9F\x98\x80"};
    const char32_t values[] = {U'A', U'\u00E9', U'\u2713', U'\U0001F600'};
    for (std::size_t i = 0; i < std::size(samples); ++i) {
        // The tail shows that decoding stops after one scalar: the length must be 1 to 4 here, not
        // that of the whole string.
        const Engine::Text::Utf8Scalar scalar = DecodeUtf8Scalar(samples[i] + "tail");
        EXPECT_EQ(scalar.value, values[i]);
        EXPECT_EQ(scalar.length, samples[i].size());
        std::string encoded;
        EXPECT_TRUE(Engine::Text::AppendUtf8(encoded, values[i]));
        EXPECT_EQ(encoded, samples[i]);
    }
    // A length of 0 is how failure shows, for malformed and for empty input alike.
    EXPECT_EQ(DecodeUtf8Scalar("\xC0\xAF").length, 0u);
    EXPECT_EQ(DecodeUtf8Scalar("").length, 0u);
    std::string out;
    // A surrogate and the first value above U+10FFFF are refused, and the output must stay
    // untouched.
    EXPECT_FALSE(Engine::Text::AppendUtf8(out, 0xD800));
    EXPECT_FALSE(Engine::Text::AppendUtf8(out, 0x110000));
    EXPECT_TRUE(out.empty());
}
