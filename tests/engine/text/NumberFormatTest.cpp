#include "engine/text/NumberFormat.h"

#include "engine/text/Culture.h"

#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

using Engine::Text::FormatFixed;

namespace {

struct FixedCase {
    const char* culture;
    float value;
    int decimals;
    const char* expected;
};

// Runs the cases in order with one culture variable, so that a culture replaced by another
// that kept stale symbols shows.
template <std::size_t N> void ExpectFormats(const FixedCase (&cases)[N]) {
    Engine::Text::Culture culture("en-US");
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "culture \"" << c.culture << "\" value " << c.value << " F" << c.decimals);
        culture = Engine::Text::Culture(c.culture);
        EXPECT_EQ(FormatFixed(c.value, c.decimals, culture), c.expected);
    }
}

constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Rounding starts from the shortest round-trip form: 2.675f is 2.67499995..., but reads "2.675".
TEST(FormatFixed, RoundsTheShortestFormHalfAwayFromZero) {
    const FixedCase cases[] = {
        {"en-US", 249.6f, 0, "250"},
        {"en-US", 0.5f, 0, "1"},
        {"en-US", 1.5f, 0, "2"},
        {"en-US", 2.5f, 0, "3"},
        {"en-US", 734.4f, 0, "734"},
        {"en-US", 1080.0f, 0, "1080"},
        {"en-US", 1234567.0f, 0, "1234567"},
        {"en-US", 0.49999997f, 0, "0"},
        {"en-US", 0.05f, 0, "0"},
        {"en-US", 9.5f, 0, "10"},
        {"en-US", 99.5f, 0, "100"},
        {"en-US", 123456.79f, 0, "123457"},
        {"en-US", 12.5f, 2, "12.50"},
        {"en-US", 2.675f, 2, "2.68"},
        {"en-US", 0.0f, 2, "0.00"},
        {"en-US", 0.0f, 0, "0"},
        {"en-US", 0.1f, 2, "0.10"},
        {"en-US", 0.005f, 2, "0.01"},
        {"en-US", 1.005f, 2, "1.01"},
        {"en-US", 9.995f, 2, "10.00"},
        {"en-US", 0.0051f, 2, "0.01"},
        {"en-US", 0.0049f, 2, "0.00"},
        {"en-US", 0.0005f, 2, "0.00"},
        {"en-US", 123456.79f, 2, "123456.79"},
        {"en-US", 0.25f, 1, "0.3"},
        {"en-US", 1.0005f, 3, "1.001"},
    };
    ExpectFormats(cases);
}

TEST(FormatFixed, WritesLargeAndTinyValuesInFull) {
    const FixedCase cases[] = {
        {"en-US", 1e10f, 0, "10000000000"},
        {"en-US", 16777216.0f, 0, "16777216"},
        {"en-US", 3.4e38f, 0, "340000000000000000000000000000000000000"},
        {"en-US", std::numeric_limits<float>::max(), 0, "340282350000000000000000000000000000000"},
        {"en-US", std::numeric_limits<float>::max(), 2,
         "340282350000000000000000000000000000000.00"},
        {"en-US", std::numeric_limits<float>::denorm_min(), 2, "0.00"},
    };
    ExpectFormats(cases);
}

TEST(FormatFixed, UsesTheCulturesDecimalSeparatorAndNoGroupSeparators) {
    const FixedCase cases[] = {
        {"en-US", 1234567.0f, 2, "1234567.00"},
        {"de-DE", 12.5f, 2, "12,50"},
        {"de-DE", 1234567.0f, 2, "1234567,00"},
        {"de-DE", 249.6f, 0, "250"},
        {"sv-SE", 2.675f, 2, "2,68"},
        {"", 12.5f, 2, "12.50"},
        {"invariant", 1234.5f, 2, "1234.50"},
        // Persian keeps ASCII digits here, with its own separator.
        {"fa-IR", 1.5f, 1, "1\u066B5"},
        // ICU's fallback: an unknown region reads as its language, an unknown language as root.
        {"de-XX", 12.5f, 2, "12,50"},
        {"xx-YY", 12.5f, 2, "12.50"},
        {"not a culture!", 12.5f, 2, "12.50"},
    };
    ExpectFormats(cases);
}

// A negative value keeps its minus sign even when it rounds to zero, as .NET Core 3.0+ does.
TEST(FormatFixed, WritesNegativesWithTheCulturesMinusSign) {
    const FixedCase cases[] = {
        {"en-US", -1.5f, 0, "-2"},
        {"en-US", -2.675f, 2, "-2.68"},
        {"en-US", -0.4f, 0, "-0"},
        {"en-US", -0.0f, 2, "-0.00"},
        {"en-US", -0.004f, 2, "-0.00"},
        {"en-US", -3.4e38f, 0, "-340000000000000000000000000000000000000"},
        {"de-DE", -12.5f, 2, "-12,50"},
        {"", -1.5f, 0, "-2"},
        // Swedish writes U+2212 MINUS SIGN; Persian a left-to-right mark before it.
        {"sv-SE", -1.5f, 0, "\u22122"},
        {"sv-SE", -0.4f, 0, "\u22120"},
        {"sv-SE", -12.5f, 2, "\u221212,50"},
        {"fa-IR", -1.5f, 1, "\u200E\u22121\u066B5"},
    };
    ExpectFormats(cases);
}

// NaN has no sign; negative infinity is the minus sign and the infinity symbol.
TEST(FormatFixed, WritesNonFiniteValuesWithTheCulturesSymbols) {
    const FixedCase cases[] = {
        {"en-US", nan, 2, "NaN"},     {"en-US", -nan, 0, "NaN"},
        {"en-US", infinity, 2, "∞"},  {"en-US", -infinity, 0, "-∞"},
        {"", -infinity, 2, "-∞"},     {"sv-SE", -infinity, 0, "\u2212∞"},
        {"fi-FI", nan, 2, "epäluku"},
    };
    ExpectFormats(cases);
}

TEST(FormatFixed, RejectsDecimalsOutsideZeroToNinetyNine) {
    Engine::Text::Culture culture("en-US");
    EXPECT_THROW(FormatFixed(1.0f, -1, culture), std::out_of_range);
    EXPECT_THROW(FormatFixed(1.0f, 100, culture), std::out_of_range);
    EXPECT_EQ(FormatFixed(1.0f, 99, culture), "1." + std::string(99, '0'));
}

} // namespace
