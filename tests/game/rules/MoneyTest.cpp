/*
 * Pins down how amounts of money are written, what opening a case costs for a given count, and how
 * sums are rounded to the cent. The tests are tables of inputs and expected results. The texts
 * depend on a culture for the number and on the message catalog for the word that replaces a price
 * of nothing.
 */
#include "game/rules/Money.h"

#include "engine/text/Culture.h"
#include "engine/text/Texts.h"
#include "game/data/CaseObject.h"
#include "tests/game/CatalogBuilders.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Money, EveryTextIsTheSignThenTheAmountInTheCulture) {
    const Engine::Text::Culture english("en-US");
    const Engine::Text::Culture german("de-DE");
    struct Case {
        const Engine::Text::Culture& culture;
        double amount;
        const char* whole;
        const char* cents;
        const char* dollars;
    };
    // Whole amounts round to the nearest unit, 249.6 to 250, and the half in -3.5 goes away from
    // zero to -4. The minus sign follows the currency mark. German changes the decimal separator
    // but puts no separator between thousands.
    const Case cases[] = {
        {english, 249.6, "UC250", "UC249.60", "$249.60"},
        {english, 4.11, "UC4", "UC4.11", "$4.11"},
        {english, 0, "UC0", "UC0.00", "$0.00"},
        {german, 1026.125, "UC1026", "UC1026,13", "$1026,13"},
        // Written as the float it rounds to, as every label of the game writes it.
        {english, 0.1 + 0.2, "UC0", "UC0.30", "$0.30"},
        {english, -3.5, "UC-4", "UC-3.50", "$-3.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Money::Whole(c.amount, c.culture), c.whole);
        EXPECT_EQ(Money::Cents(c.amount, c.culture), c.cents);
        EXPECT_EQ(Money::Dollars(c.amount, c.culture), c.dollars);
    }
}

TEST(Money, AFreeCaseCostsNothingForAnyCountAndAPaidOneItsCostTimesTheCount) {
    const Engine::Text::Culture culture("en-US");
    // "Free" is the catalog's, in the language shown.
    Engine::Log log;
    Engine::Text::Texts texts(log);
    // Builds the smallest catalog needed: a header and the one message under the context
    // case.free.
    const auto catalog = [](const std::string& tag, const std::string& free) {
        return Engine::Text::MessageCatalog::Parse(
            "msgid \"\"\nmsgstr \"\"\n\"Language: " + tag + "\\n\"\n\"X-Language-Name: " + tag +
                "\\n\"\n\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\nmsgctxt "
                "\"case.free\"\nmsgid \"Free\"\nmsgstr \"" +
                free + "\"\n",
            tag + ".po");
    };
    texts.SetCatalogs({catalog("en", "Free"), catalog("de", "Gratis")});
    // The texts are German while the culture stays en-US, so "Gratis" can only come from the
    // chosen catalog.
    texts.Choose("de");
    const auto paid = MakeCase("Vault", {MakeSkin("a")}, 249.6f);
    // The free case still carries a price of 100, which must be ignored.
    const auto free = MakeCase("Crate", {MakeSkin("a")}, 100, true);
    struct Case {
        const CaseObject& caseObject;
        int count;
        const char* text;
        float cost;
    };
    // Rounding touches the text only: one opening shows UC250 but costs 249.6, and ten cost 2496,
    // not 2500. A paid case with count 0 shows UC0, not the word for free.
    const Case cases[] = {
        {*paid, 1, "UC250", 249.6f}, {*paid, 10, "UC2496", 2496}, {*paid, 0, "UC0", 0},
        {*free, 1, "Gratis", 0},     {*free, 10, "Gratis", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caseObject.caseName + " x" + std::to_string(c.count));
        EXPECT_EQ(Money::Cost(c.caseObject, c.count, culture, texts), c.text);
        EXPECT_FLOAT_EQ(Money::CostOf(c.caseObject, c.count), c.cost);
    }
}

TEST(Money, SumsAreKeptAtTheDoubleNearestToTheirCent) {
    struct Case {
        double amount;
        double cent;
    };
    const Case cases[] = {
        {2.04 + 2.07, 4.11},                      // 4.109999999999999 before rounding
        {0.1 + 0.2, 0.3},                         // 0.30000000000000004
        {1026.12 + 2.04, 1028.16}, {0.125, 0.13}, // halves go away from zero
        {-0.125, -0.13},           {12.344999, 12.34}, {0, 0}, {1e12 + 0.01, 1e12 + 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Compared exactly, since the point is to land on the same double as the literal; a
        // tolerance would hide the error being removed.
        EXPECT_EQ(Money::ToCent(c.amount), c.cent);
    }
    const double infinity = std::numeric_limits<double>::infinity();
    // Values that are not finite pass through. NaN differs even from itself, so it needs its own
    // check.
    EXPECT_EQ(Money::ToCent(infinity), infinity);
    EXPECT_TRUE(std::isnan(Money::ToCent(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
