#include "engine/text/Collation.h"

#include "tests/engine/text/CultureScope.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::Text::CompareText;
using Engine::Text::SortKey;

namespace {

std::vector<std::string> SortedByCompareText(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return texts;
}

std::vector<std::string> SortedBySortKey(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end(),
              [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
    return texts;
}

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Case is a tertiary difference (lower first), accents a secondary one, so both lose to letters.
TEST(Collation, OrdersCaseAndAccentsTheIcuWay) {
    CultureScope scope("en-US");
    const std::vector<std::string> shuffled = {"f", "É", "b", "e", "Ab", "A",
                                               "é", "E", "a", "B", "ab", ""};
    const std::vector<std::string> expected = {"",  "a", "A", "ab", "Ab", "b",
                                               "B", "e", "E", "é",  "É",  "f"};
    EXPECT_EQ(SortedByCompareText(shuffled), expected);
    EXPECT_EQ(SortedBySortKey(shuffled), expected);
    EXPECT_EQ(CompareText("abc", "abc"), 0);
    EXPECT_LT(CompareText("a", "A"), 0);
    EXPECT_GT(CompareText("f", "é"), 0);
}

// The collator is rebuilt on a change: Swedish sorts ä and ö after z, German beside a and o.
TEST(Collation, FollowsTheCurrentCulture) {
    const std::vector<std::string> shuffled = {"z", "ö", "a", "ä", "o"};
    CultureScope scope("de-DE");
    const std::vector<std::string> german = {"a", "ä", "o", "ö", "z"};
    EXPECT_EQ(SortedByCompareText(shuffled), german);
    EXPECT_EQ(SortedBySortKey(shuffled), german);

    scope.Set("sv-SE");
    const std::vector<std::string> swedish = {"a", "o", "z", "ä", "ö"};
    EXPECT_EQ(SortedByCompareText(shuffled), swedish);
    EXPECT_EQ(SortedBySortKey(shuffled), swedish);

    // Turkish dotless ı comes before i; elsewhere it is a letter after i.
    scope.Set("tr-TR");
    EXPECT_LT(CompareText("ı", "i"), 0);
    scope.Set("en-US");
    EXPECT_GT(CompareText("ı", "i"), 0);
}

TEST(Collation, UnknownCulturesFallBackWithoutFailing) {
    CultureScope scope("xx-YY");
    EXPECT_EQ(Engine::Text::CurrentCultureName(), "xx-YY");
    EXPECT_LT(CompareText("ä", "z"), 0);
    scope.Set("sv-XX");
    EXPECT_GT(CompareText("ä", "z"), 0);
    scope.Set("not a culture!");
    EXPECT_LT(CompareText("a", "b"), 0);
}

TEST(Collation, ReadsIllFormedUtf8AsTheReplacementCharacter) {
    CultureScope scope("en-US");
    EXPECT_EQ(CompareText("a\xff", "a\uFFFD"), 0);
    EXPECT_EQ(CompareText("a\xc3", "a\uFFFD"), 0);
    EXPECT_EQ(SortKey("a\xff"), SortKey("a\uFFFD"));
    EXPECT_NE(CompareText("a\xff", "a?"), 0);
}

// Texts where a key made carelessly would part from CompareText: ignorable characters, ill-formed
// UTF-8 (read as U+FFFD), text beyond the one- and two-byte range, and keys longer than a small
// buffer.
std::vector<std::string> AgreementTexts() {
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
    CultureScope scope("en-US");
    for (const char* culture : {"en-US", "sv-SE", "tr-TR", ""}) {
        scope.Set(culture);
        std::vector<std::string> keys;
        for (const std::string& text : texts) {
            keys.push_back(SortKey(text));
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = 0; j < texts.size(); ++j) {
                SCOPED_TRACE(testing::Message()
                             << "culture \"" << culture << "\" texts " << i << " and " << j);
                EXPECT_EQ(Sign(keys[i].compare(keys[j])), Sign(CompareText(texts[i], texts[j])));
                EXPECT_EQ(keys[i] < keys[j], CompareText(texts[i], texts[j]) < 0);
            }
        }
    }
}

} // namespace
