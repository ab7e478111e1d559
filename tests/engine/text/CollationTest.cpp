/*
 * Sorts and compares short texts under several cultures to check that CompareText and SortKey
 * agree on one order. Fixed lists go through both routes, the comparison itself and the plain byte
 * order of the keys, and must end in the same written-out sequence. The last test drops the
 * written-out order and holds the two functions against each other for every pair from
 * AgreementTexts. The culture is passed to each call as an object, so the tests share no state and
 * can run in any order.
 */
#include "engine/text/Collation.h"

#include "engine/text/Culture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::Text::CompareText;
using Engine::Text::SortKey;

namespace {

std::vector<std::string> SortedByCompareText(std::vector<std::string> texts,
                                             const Engine::Text::Culture& culture) {
    // std::sort leaves the order of equal elements open, so a list with a fixed expected result
    // must not hold two texts that compare equal.
    std::sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        return CompareText(a, b, culture) < 0;
    });
    return texts;
}

std::vector<std::string> SortedBySortKey(std::vector<std::string> texts,
                                         const Engine::Text::Culture& culture) {
    // Keys are made anew for every comparison, which is fine for a dozen texts. std::string
    // compares its bytes as unsigned values, so a key byte of 0x80 or more sorts after the ASCII
    // ones.
    std::sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
        return SortKey(a, culture) < SortKey(b, culture);
    });
    return texts;
}

// Reduces a comparison result to -1, 0 or 1, since only its sign carries meaning: -7 gives 0 - 1 =
// -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Case is a tertiary difference (lower first), accents a secondary one, so both lose to letters.
TEST(Collation, OrdersCaseAndAccentsTheIcuWay) {
    Engine::Text::Culture culture("en-US");
    const std::vector<std::string> shuffled = {"f", "É", "b", "e", "Ab", "A",
                                               "é", "E", "a", "B", "ab", ""};
    // "A" stands before "ab" because the letters decide first and the shorter text runs out; case
    // only parts texts with the same letters, such as "ab" and "Ab".
    const std::vector<std::string> expected = {"",  "a", "A", "ab", "Ab", "b",
                                               "B", "e", "E", "é",  "É",  "f"};
    EXPECT_EQ(SortedByCompareText(shuffled, culture), expected);
    EXPECT_EQ(SortedBySortKey(shuffled, culture), expected);
    EXPECT_EQ(CompareText("abc", "abc", culture), 0);
    EXPECT_LT(CompareText("a", "A", culture), 0);
    EXPECT_GT(CompareText("f", "é", culture), 0);
}

// Each culture has its own collator: Swedish sorts ä and ö after z, German beside a and o.
TEST(Collation, FollowsTheCulture) {
    const std::vector<std::string> shuffled = {"z", "ö", "a", "ä", "o"};
    Engine::Text::Culture culture("de-DE");
    const std::vector<std::string> german = {"a", "ä", "o", "ö", "z"};
    EXPECT_EQ(SortedByCompareText(shuffled, culture), german);
    EXPECT_EQ(SortedBySortKey(shuffled, culture), german);

    culture = Engine::Text::Culture("sv-SE");
    const std::vector<std::string> swedish = {"a", "o", "z", "ä", "ö"};
    EXPECT_EQ(SortedByCompareText(shuffled, culture), swedish);
    EXPECT_EQ(SortedBySortKey(shuffled, culture), swedish);

    // Turkish dotless ı comes before i; elsewhere it is a letter after i.
    culture = Engine::Text::Culture("tr-TR");
    EXPECT_LT(CompareText("ı", "i", culture), 0);
    culture = Engine::Text::Culture("en-US");
    EXPECT_GT(CompareText("ı", "i", culture), 0);
}

TEST(Collation, UnknownCulturesFallBackWithoutFailing) {
    Engine::Text::Culture culture("xx-YY");
    EXPECT_EQ(culture.Name(), "xx-YY");
    EXPECT_LT(CompareText("ä", "z", culture), 0);
    culture = Engine::Text::Culture("sv-XX");
    // The unknown region still reads as Swedish, where ä follows z; the unknown language above
    // puts ä before z.
    EXPECT_GT(CompareText("ä", "z", culture), 0);
    culture = Engine::Text::Culture("not a culture!");
    EXPECT_LT(CompareText("a", "b", culture), 0);
}

TEST(Collation, ReadsIllFormedUtf8AsTheReplacementCharacter) {
    Engine::Text::Culture culture("en-US");
    // 0xff can never occur in UTF-8, while 0xc3 opens a two-byte sequence that the end of the text
    // cuts off.
    EXPECT_EQ(CompareText("a\xff", "a\uFFFD", culture), 0);
    EXPECT_EQ(CompareText("a\xc3", "a\uFFFD", culture), 0);
    EXPECT_EQ(SortKey("a\xff", culture), SortKey("a\uFFFD", culture));
    EXPECT_NE(CompareText("a\xff", "a?", culture), 0);
}

// Texts where a key made carelessly would part from CompareText: ignorable characters, ill-formed
// UTF-8 (read as U+FFFD), text beyond the one- and two-byte range, and keys longer than a small
// buffer.
std::vector<std::string> AgreementTexts() {
    // The text with a zero byte needs its explicit length, or it would end at "a". "\x01" and "b"
    // are separate literals because b is a hex digit and would join the escape.
    std::vector<std::string> texts = {
        "",
        "a",
        "A",
        "b",
        "ä",
        "z",
        "e",
        "é",
        "ab",
        "a b",
        "a-b",
        std::string("a\0b", 3),
        "a\x01"
        "b",
        "i",
        "ı",
        "I",
        "İ",
        "9",
        "10",
        "Ölfass",
        "Dragon Käfig",
        "Q2FzZSBudW1iZXIgNw==",
        "Q2FzZSBudW1iZXIgOA==",
        "q2FzZSBudW1iZXIgNw==",
        "龍の箱",
        "🐉",
        "\xff",
        "\xef\xbf\xbd",
        "a\xc3",
    };
    // The 200 two-byte letters put 400 equal bytes before the first difference, which is a letter
    // for "a" and "b" but only case for "b" and "B".
    std::string longText;
    for (int i = 0; i < 200; ++i) {
        longText += "é";
    }
    texts.push_back(longText + "a");
    texts.push_back(longText + "b");
    texts.push_back(longText + "B");
    return texts;
}

TEST(Collation, SortKeysOrderExactlyAsCompareText) {
    const std::vector<std::string> texts = AgreementTexts();
    for (const char* name : {"en-US", "sv-SE", "tr-TR", ""}) {
        const Engine::Text::Culture culture(name);
        std::vector<std::string> keys;
        for (const std::string& text : texts) {
            keys.push_back(SortKey(text, culture));
        }
        // Takes each pair in both orders, and each text with itself, where both sides must give 0.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = 0; j < texts.size(); ++j) {
                SCOPED_TRACE(testing::Message()
                             << "culture \"" << name << "\" texts " << i << " and " << j);
                EXPECT_EQ(Sign(keys[i].compare(keys[j])),
                          Sign(CompareText(texts[i], texts[j], culture)));
                EXPECT_EQ(keys[i] < keys[j], CompareText(texts[i], texts[j], culture) < 0);
            }
        }
    }
}

} // namespace
