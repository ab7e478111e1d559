/*
 * Checks SortKeyTable in two parts: KeyBetween on chosen bounds, then whole tables built from a
 * comparison and asked for the keys of many texts. A table gives each text a byte string whose
 * plain byte order must match the comparison, so the tests compare the two orders pair by pair for
 * several orders of arrival, and also put a limit on the length of keys.
 */
#include "engine/text/SortKeyTable.h"

#include "engine/text/Collation.h"
#include "engine/text/Culture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using Engine::Text::SortKeyTable;

namespace {

// Comparisons promise a sign, not a size, so both sides are reduced to -1, 0 or 1 before they are
// matched.
int SignOf(int value) {
    return (value > 0) - (value < 0);
}

std::string Hex(const std::string& bytes) {
    std::string text;
    // An unsigned char keeps bytes from 0x80 up positive; a negative one would index before the
    // digits.
    for (unsigned char c : bytes) {
        text += "0123456789abcdef"[c >> 4];
        text += "0123456789abcdef"[c & 15];
    }
    return text;
}

// Every key lies strictly between its bounds and ends in a byte that is not zero, so that the
// next key between it and a neighbour always exists.
TEST(SortKeyTable, KeysBetweenTheirBounds) {
    struct Case {
        std::string low;
        std::string high;
    };
    // An empty high means no upper bound. Between "a" and "a\x01" lie just the strings that go on
    // from "a" with a zero byte, so that key needs at least three bytes, the last not zero.
    const std::vector<Case> cases = {
        {"", "\x80"},
        {"\x80", ""},
        {"\xff", ""},
        {"", "\x01"},
        {"a\x05", "a\x06"},
        {"a", "a\x01"},
        {"\x00\x01", "\x01"},
        {"\x7f\xff", "\x80"},
        {"\xff\xff\xff", ""},
        {"", "\x00\x01"},
        {"b", "c"},
        {"b\xff", "c\x01"},
        {std::string(1, '\x01'), std::string("\x01\x00\x01", 3)},
    };
    for (const Case& c : cases) {
        const std::string key = SortKeyTable::KeyBetween(c.low, c.high);
        SCOPED_TRACE(Hex(c.low) + " .. " + Hex(c.high) + " gave " + Hex(key));
        EXPECT_LT(c.low, key);
        if (!c.high.empty()) {
            EXPECT_LT(key, c.high);
        }
        // Stops here on an empty key, for which back() is undefined.
        ASSERT_FALSE(key.empty());
        EXPECT_NE(key.back(), '\0');
    }
}

// Keys order as the collation orders their texts, whatever order the texts come in, and texts
// that compare equal (an ill-formed byte and U+FFFD) share a key.
TEST(SortKeyTable, KeysOrderExactlyAsTheCollation) {
    Engine::Text::Culture culture("de-DE");
    std::vector<std::string> texts = {"",      "a",       "A",     "ä",     "Ä",  "ab",
                                      "b",     "B",       "z",     "Z",     "é",  "e",
                                      "a\xff", "a\uFFFD", "Zebra", "zebra", "10", "9"};
    // 37 and 101 have no common factor, so the numbers run through 0 to 100 out of order and then
    // repeat. Some texts come twice, such as "Skin 74x" for i = 2 and 103, and must get one key.
    for (int i = 0; i < 120; ++i) {
        texts.push_back("Skin " + std::to_string(i * 37 % 101) + (i % 3 ? "x" : "X"));
    }
    std::mt19937 random(7);
    for (int order = 0; order < 4; ++order) {
        std::vector<std::string> arrival = texts;
        if (order == 0) {
            std::sort(arrival.begin(), arrival.end(), [&](const auto& a, const auto& b) {
                return Engine::Text::CompareText(a, b, culture) < 0;
            });
        } else if (order == 1) {
            std::sort(arrival.begin(), arrival.end(), [&](const auto& a, const auto& b) {
                return Engine::Text::CompareText(a, b, culture) > 0;
            });
        } else {
            std::shuffle(arrival.begin(), arrival.end(), random);
        }
        SortKeyTable table([&](std::string_view a, std::string_view b) {
            return Engine::Text::CompareText(a, b, culture);
        });
        std::vector<std::string> keys;
        // All keys are collected before any is compared, so the checks below show whether later
        // texts moved earlier keys.
        for (const std::string& text : arrival) {
            keys.push_back(table.KeyOf(text));
        }
        SCOPED_TRACE("arrival order " + std::to_string(order));
        for (std::size_t i = 0; i < arrival.size(); ++i) {
            // A key once given never changes.
            EXPECT_EQ(table.KeyOf(arrival[i]), keys[i]);
            for (std::size_t j = 0; j < arrival.size(); ++j) {
                ASSERT_EQ(SignOf(keys[i].compare(keys[j])),
                          SignOf(Engine::Text::CompareText(arrival[i], arrival[j], culture)))
                    << arrival[i] << " / " << arrival[j];
            }
        }
    }
}

// A sorted list met in order, either way, must not make keys grow with every text.
TEST(SortKeyTable, KeysStayShortForTextsInOrder) {
    auto byBytes = [](std::string_view a, std::string_view b) { return a.compare(b); };
    std::vector<std::string> texts;
    for (int i = 0; i < 2000; ++i) {
        char name[16];
        // Zero padding makes the byte order the number order.
        std::snprintf(name, sizeof name, "%06d", i);
        texts.emplace_back(name);
    }
    for (bool descending : {false, true}) {
        SortKeyTable table(byBytes);
        std::size_t longest = 0;
        for (int i = 0; i < 2000; ++i) {
            longest = std::max(longest, table.KeyOf(texts[descending ? 1999 - i : i]).size());
        }
        // Halving the remaining gap for each text would cost about a bit each, some 250 bytes
        // after 2000 texts.
        EXPECT_LE(longest, 16u) << (descending ? "descending" : "ascending");
        EXPECT_EQ(table.Size(), 2000u);
    }
}

} // namespace
