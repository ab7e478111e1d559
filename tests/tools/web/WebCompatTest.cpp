// The browser build's stand-ins for the floating-point conversions its C++ library lacks, held
// against the desktop library's own, which implement the standard's rules.
#include "tools/web/compat/WebCompat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Real(float value, std::chars_format format, bool plain) {
    // The plain overload chooses between fixed and scientific itself and ignores the format given
    // here. Neither call ends the text with a zero, so the string is built from the returned end
    // pointer.
    char text[64];
    auto end = plain ? std::to_chars(text, text + sizeof text, value).ptr
                     : std::to_chars(text, text + sizeof text, value, format).ptr;
    return std::string(text, end);
}

void ExpectSameText(float value) {
    // Names the failing value by its bits, which tells 0 from -0.
    SCOPED_TRACE(std::to_string(std::bit_cast<std::uint32_t>(value)));
    EXPECT_EQ(caseroll_compat::ShortestText(value, std::chars_format::general),
              Real(value, std::chars_format::general, true));
    EXPECT_EQ(caseroll_compat::ShortestText(value, std::chars_format::scientific),
              Real(value, std::chars_format::scientific, false));
}

// The shortest round-trip form, nearest to the value among the shortest, in the form the
// plain overload chooses (fixed when not longer, whole numbers with their own digits).
TEST(WebCompat, FloatsReadAsTheLibraryWritesThem) {
    // Large whole numbers show the special case: 123456789 is stored as 123456792, and the fixed
    // form prints exactly those digits although fewer significant ones would identify the float.
    // The list also has both zeros, both infinities, the largest float, the smallest normal and
    // the smallest subnormal one.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           2.5f,
                           2.675f,
                           249.6f,
                           0.1f,
                           1.0f / 3,
                           100.0f,
                           1e20f,
                           123456789.0f,
                           240823472.0f,
                           3.4028235e38f,
                           1e-45f,
                           1.17549435e-38f,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity()};
    for (float value : cases) {
        ExpectSameText(value);
    }
    // Powers of two, where the gap below is half the gap above, and their neighbours.
    for (int exponent = -149; exponent < 128; ++exponent) {
        // The exponents run from the smallest subnormal, 2^-149, to the largest power a float can
        // hold, 2^127. Below the first lies zero, which is checked as its neighbour.
        const float power = std::ldexp(1.0f, exponent);
        ExpectSameText(power);
        ExpectSameText(std::nextafter(power, 0.0f));
        ExpectSameText(std::nextafter(power, std::numeric_limits<float>::infinity()));
    }
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(20261223);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random numbers, so all magnitudes and both signs turn up
        // equally.
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // About one bit pattern in 256 is not a number, and those are left out.
        if (!std::isnan(value)) {
            ExpectSameText(value);
        }
    }
}

TEST(WebCompat, DecimalsParseAsTheLibraryParsesThem) {
    struct Case {
        std::string text;
        std::chars_format format;
    };
    // Many of these stop early or fail. "1e3" gives 1 after one character in fixed format but 1000
    // in general, and "1e" gives 1 because the exponent has no digits. A leading plus or space is
    // invalid, and "1e999" is out of range.
    const std::vector<Case> cases = {
        {"1.5", std::chars_format::fixed},
        {"-0.25 s", std::chars_format::fixed},
        {"12", std::chars_format::fixed},
        {".5", std::chars_format::fixed},
        {"5.", std::chars_format::fixed},
        {"1e3", std::chars_format::fixed},
        {"1e3", std::chars_format::general},
        {"2.5E-2x", std::chars_format::general},
        {"1e", std::chars_format::general},
        {"1e+", std::chars_format::general},
        {"+1", std::chars_format::fixed},
        {"-", std::chars_format::fixed},
        {"", std::chars_format::fixed},
        {"abc", std::chars_format::general},
        {"1e999", std::chars_format::general},
        {" 1", std::chars_format::fixed},
        {"0.1000000000000000055511151231257827", std::chars_format::fixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        // Both start from a value that no case yields, so a parser that reports success without
        // storing a result is noticed.
        double real = -7;
        double stood = -7;
        const auto expected = std::from_chars(first, last, real, c.format);
        const auto got = caseroll_compat::FromChars(first, last, stood, c.format);
        EXPECT_EQ(got.ec, expected.ec);
        // Compares how many characters were consumed, which has to agree for failed input too.
        EXPECT_EQ(got.ptr - first, expected.ptr - first);
        // The numbers are compared only after a success, since a failed parse yields none.
        if (expected.ec == std::errc()) {
            EXPECT_EQ(stood, real);
        }
    }
}

} // namespace
