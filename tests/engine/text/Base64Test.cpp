/*
 * Checks Base64Encode against known results for text of one to four bytes per character, for empty
 * input and for raw bytes.
 */
#include "engine/text/Base64.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Expected values come from the `base64` command over the same UTF-8 bytes.
TEST(Base64, EncodesUtf8Names) {
    struct Case {
        std::string text;
        const char* expected;
    };
    // "é" is two bytes, C3 A9, so it gives three characters and one "=". The last case passes its
    // length because the string would otherwise end at the zero byte.
    const Case cases[] = {
        {"", ""},
        {"Case number 7", "Q2FzZSBudW1iZXIgNw=="},
        {"é", "w6k="},
        {"Dragon Käfig", "RHJhZ29uIEvDpGZpZw=="},
        {"Ölfass", "w5ZsZmFzcw=="},
        {"Señor Ø?", "U2XDsW9yIMOYPw=="},
        {"Ёлка", "0IHQu9C60LA="},
        {"龍の箱", "6b6N44Gu566x"},
        {"Case 🐉", "Q2FzZSDwn5CJ"},
        {"ø>", "w7g+"},
        {"ßß", "w5/Dnw=="},
        {std::string("\0\xff", 2), "AP8="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Engine::Text::Base64Encode(c.text), c.expected);
    }
}

} // namespace
