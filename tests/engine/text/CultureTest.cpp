#include "engine/text/Culture.h"

#include "engine/text/NumberFormat.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Engine::Text;

namespace {

TEST(CultureName, Normalizes) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"de-DE", "de-DE"},
        {"de_DE", "de-DE"},
        {"DE-de", "de-DE"},
        {"sv", "sv"},
        {"de_DE.UTF-8", "de-DE"},
        {"de_DE@euro", "de-DE"},
        {"de_DE.ISO-8859-15@euro", "de-DE"},
        {"zh_hant_tw", "zh-Hant-TW"},
        {"es-419", "es-419"},
        {"de-DE-1996", "de-DE-1996"},
        // Subtags after a singleton stay lower case, even two-letter ones.
        {"de-DE-u-co-phonebk", "de-DE-u-co-phonebk"},
        {"en-x-US", "en-x-us"},
        {"", ""},
        {"C", ""},
        {"c", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"invariant", ""},
        {"Invariant", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NormalizeCultureName(c.name), c.expected);
    }
}

TEST(CultureName, ACultureReportsItsNormalizedName) {
    EXPECT_EQ(Culture("sv_SE.UTF-8").Name(), "sv-SE");
    EXPECT_EQ(Culture("POSIX").Name(), "");
    EXPECT_EQ(Culture("tr-tr").Name(), "tr-TR");
    // Two cultures live side by side, each with its own numbers.
    const Culture german("de-DE");
    const Culture english("en-US");
    EXPECT_EQ(FormatFixed(1.5f, 1, german), "1,5");
    EXPECT_EQ(FormatFixed(1.5f, 1, english), "1.5");
}

// Clears the locale variables for one test and puts back what was there.
class CultureEnvironment : public testing::Test {
protected:
    static constexpr const char* variables[] = {"LC_ALL", "LC_COLLATE", "LANG"};

    void SetUp() override {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (const char* value = std::getenv(variables[i])) {
                saved[i] = value;
            }
            unsetenv(variables[i]);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (saved[i]) {
                setenv(variables[i], saved[i]->c_str(), 1);
            } else {
                unsetenv(variables[i]);
            }
        }
    }

    std::optional<std::string> saved[std::size(variables)];
};

TEST_F(CultureEnvironment, ParsesPosixLocaleNames) {
    struct Case {
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "de-DE"},
        {"en_US", "en-US"},
        {"sv_SE.ISO-8859-1", "sv-SE"},
        {"fr_FR@euro", "fr-FR"},
        {"pt_BR.utf8", "pt-BR"},
        {"tr", "tr"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(CultureFromEnvironment(), c.expected);
    }
}

TEST_F(CultureEnvironment, TakesTheFirstNonEmptyOfLcAllLcCollateLang) {
    EXPECT_EQ(CultureFromEnvironment(), "");

    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(CultureFromEnvironment(), "fr-FR");

    setenv("LC_COLLATE", "sv_SE.UTF-8", 1);
    EXPECT_EQ(CultureFromEnvironment(), "sv-SE");

    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(CultureFromEnvironment(), "de-DE");

    setenv("LC_ALL", "", 1);
    EXPECT_EQ(CultureFromEnvironment(), "sv-SE");

    // An explicit "C" is a choice, not an absence: it wins over LANG.
    setenv("LC_COLLATE", "C", 1);
    EXPECT_EQ(CultureFromEnvironment(), "");
}

TEST_F(CultureEnvironment, TheDefaultCultureIsTheEnvironmentsANamedOneIgnoresIt) {
    setenv("LC_ALL", "sv_SE.UTF-8", 1);
    EXPECT_EQ(Culture().Name(), "sv-SE");
    EXPECT_EQ(Culture("de-DE").Name(), "de-DE");
}

// Each case runs in a fresh copy of the test program, where ICU has not been used yet.
class CultureFirstUseDeathTest : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// ICU alone would read an unknown language's numbers through the process's default locale (here
// Swedish, with ',' and U+2212); the culture must read the same on every machine.
TEST_F(CultureFirstUseDeathTest, UnknownLanguageIgnoresTheProcessLocale) {
    EXPECT_EXIT(
        {
            setenv("LC_ALL", "sv_SE.UTF-8", 1);
            std::fprintf(stderr, "[%s]", FormatFixed(-1.5f, 1, Culture("xx-YY")).c_str());
            std::exit(0);
        },
        testing::ExitedWithCode(0), "\\[-1\\.5\\]");
}

} // namespace
