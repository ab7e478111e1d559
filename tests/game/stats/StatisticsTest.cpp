/*
 * Checks the running figures of openings, sales and contracts, and the JSON document that keeps
 * them. The Record methods add to money totals, counts by case, rarity tallies, the best drop and
 * a history of limited length. StatsToJson writes these and StatsFromJson reads them back, or
 * throws a DocumentError that names the document, the field and the reason. Several tests record
 * something, send it through both functions and expect an equal object, so a new field has to be
 * handled on both sides.
 */
#include "game/stats/Statistics.h"

#include "game/data/JsonDocument.h"
#include "game/stats/StatsJson.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <utility>

namespace {

DropRecord Drop(const std::string& skin, double worth, bool sold,
                const std::string& rarity = "Common", const std::string& caseName = "Crate") {
    return {caseName, skin, rarity, worth, sold};
}

// Each entry holds the rarity's place, its name and its chance; the chances add up to 1.
const std::vector<RarityChance> crateOdds = {{0, "Common", 0.75}, {1, "Rare", 0.25}};

TEST(Statistics, AnOpeningCountsItsCaseCostWorthRaritiesAndDrop) {
    Statistics statistics;
    // After the drop come the place of its rarity, the price paid and the odds of the case. The
    // place decides which tally gets the win, while the odds feed the expected figures.
    statistics.RecordOpening(Drop("Blade", 2, true), 0, 0, crateOdds);
    statistics.RecordOpening(Drop("Axe", 400, false, "Rare", "Vault"), 1, 100,
                             {{0, "Common", 6.0 / 7}, {1, "Rare", 1.0 / 7}});
    statistics.RecordOpening(Drop("Bow", 8, false, "Rare"), 1, 0, crateOdds);
    statistics.RecordSale(400);

    EXPECT_EQ(statistics.Openings(), 3);
    EXPECT_EQ(statistics.cases, (std::vector<CaseOpenings>{{"Crate", 2}, {"Vault", 1}}));
    EXPECT_EQ(statistics.OpeningsOf("Vault"), 1);
    EXPECT_EQ(statistics.OpeningsOf("Nowhere"), 0);
    EXPECT_DOUBLE_EQ(statistics.spent, 100);
    // Every drop counts at its worth, sold or kept: 2 + 400 + 8 = 410. The later sale of the Axe
    // does not add to this again.
    EXPECT_DOUBLE_EQ(statistics.won, 410);
    // The Blade sold at once and the Axe later from the inventory.
    EXPECT_DOUBLE_EQ(statistics.sales, 402);
    // The balance is what was won less what was spent, 410 - 100. Sales play no part in it.
    EXPECT_DOUBLE_EQ(statistics.Balance(), 310);
    EXPECT_EQ(statistics.best, Drop("Axe", 400, false, "Rare", "Vault"));
    // Asserted first because a missing tally is a null pointer, which the next lines would follow.
    ASSERT_NE(statistics.TallyOf(1, "Rare"), nullptr);
    EXPECT_EQ(statistics.TallyOf(1, "Rare")->won, 2);
    // Each opening adds the chance of every rarity in its odds, drawn or not. Three openings give
    // Rare about 0.64 expected wins, although it was won twice.
    EXPECT_DOUBLE_EQ(statistics.TallyOf(1, "Rare")->expected, 0.25 + 1.0 / 7 + 0.25);
    EXPECT_EQ(statistics.TallyOf(0, "Common")->won, 1);
    EXPECT_DOUBLE_EQ(statistics.TallyOf(0, "Common")->expected, 0.75 + 6.0 / 7 + 0.75);
    EXPECT_EQ(statistics.TallyOf(0, "Rare"), nullptr) << "a rarity goes by place and name";
    ASSERT_EQ(statistics.history.size(), 3u);
    EXPECT_EQ(statistics.history[0].skinName, "Bow") << "newest first";
    EXPECT_EQ(statistics.history[2].skinName, "Blade");
}

TEST(Statistics, TheFirstOfEqualBestsStaysAndTheHistoryKeepsTheLastFifty) {
    Statistics statistics;
    // The first two skins are worth 9 and the others 1, so Skin 1 equals the best without
    // replacing it. Only a greater worth does that.
    for (int i = 0; i < 60; ++i) {
        statistics.RecordOpening(Drop("Skin " + std::to_string(i), i < 2 ? 9 : 1, false), 0, 5,
                                 crateOdds);
    }
    EXPECT_EQ(statistics.best->skinName, "Skin 0");
    // Of skins 0 to 59 the last fifty are 10 to 59, and the newest stands in front.
    ASSERT_EQ(statistics.history.size(), Statistics::historyLength);
    EXPECT_EQ(statistics.history.front().skinName, "Skin 59");
    EXPECT_EQ(statistics.history.back().skinName, "Skin 10");
    EXPECT_EQ(statistics.Openings(), 60) << "the counts keep every opening";
}

TEST(StatsJson, WhatIsWrittenReadsBackTheSame) {
    Statistics statistics;
    // Statistics with nothing recorded, and so with no best drop, must survive the round trip too.
    EXPECT_EQ(StatsFromJson(StatsToJson(statistics), "stats.json"), statistics);
    statistics.RecordOpening(Drop("Blade | Dawn", 2.04, true), 0, 0, crateOdds);
    statistics.RecordOpening(Drop("Axe \"Gold\"", 0.1, false, "Rare", "Vault"), 1, 100, crateOdds);
    statistics.RecordSale(12.5);
    // The first figure is what was given and the second what was received. Over both contracts
    // that is 4.11 + 0.1 = 4.21 given and 8 + 0.2 = 8.2 received.
    statistics.RecordContract(2.04 + 2.07, 8);
    statistics.RecordContract(0.1, 0.2);
    EXPECT_EQ(statistics.contracts, 2);
    EXPECT_EQ(statistics.contractsGiven, 4.21);
    EXPECT_EQ(statistics.contractsReceived, 8.2);
    EXPECT_EQ(StatsFromJson(StatsToJson(statistics), "stats.json"), statistics);
    // A file of a build before contracts has none.
    const Statistics older = StatsFromJson(
        R"({"spent":0,"won":0,"sales":0,"best":null,"cases":[],"rarities":[],"history":[]})",
        "stats.json");
    EXPECT_EQ(older.contracts, 0);
    EXPECT_EQ(older.contractsGiven, 0);
}

// Sums of worths such as 2.04 + 2.07 are 4.109999999999999 in a double; the file says 4.11.
TEST(StatsJson, TheMoneyTotalsAreKeptAndWrittenToTheCent) {
    Statistics statistics;
    // Both drops are sold at once, so sales stand at 4.11 before the two later sales bring them to
    // 4.41.
    statistics.RecordOpening(Drop("Blade", 2.04, true), 0, 0.1, crateOdds);
    statistics.RecordOpening(Drop("Bow", 2.07, true), 0, 0.2, crateOdds);
    statistics.RecordSale(0.1);
    statistics.RecordSale(0.2);
    // EXPECT_EQ compares doubles exactly. The bare sum 0.1 + 0.2 is 0.30000000000000004 and not
    // 0.3, so these checks hold only if the totals are rounded to the cent.
    EXPECT_EQ(statistics.won, 4.11);
    EXPECT_EQ(statistics.spent, 0.3);
    EXPECT_EQ(statistics.sales, 4.41);
    EXPECT_EQ(statistics.Balance(), 3.81);
    // Parsed without StatsFromJson, which rounds while reading and would hide long decimals in the
    // file. The balance is written as well, though the reader accepts documents that lack it.
    const nlohmann::json written = nlohmann::json::parse(StatsToJson(statistics));
    const std::pair<const char*, const char*> texts[] = {
        {"won", "4.11"}, {"spent", "0.3"}, {"sales", "4.41"}, {"balance", "3.81"}};
    for (const auto& [field, text] : texts) {
        EXPECT_EQ(written[field].dump(), text) << field;
    }
    // An edited file's long decimals are brought to the cent when read.
    const std::string edited = R"({"spent":0.30000000000000004,"won":4.109999999999999,)"
                               R"("sales":0,"best":null,"cases":[],"rarities":[],"history":[]})";
    const Statistics read = StatsFromJson(edited, "stats.json");
    EXPECT_EQ(read.spent, 0.3);
    EXPECT_EQ(read.won, 4.11);
}

// Whatever figures the game can reach, the file it writes is one it reads back.
TEST(StatsJson, TheExtremesTheGameCanReachReadBackTheSame) {
    // A worth can be as large as a float allows, about 3.4e38. A thousand of them make 3.4e41,
    // which a double holds easily, so the sum stays finite and can be written as JSON.
    const double largestWorth = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        std::int64_t openings;
        double amount;
    };
    const Case cases[] = {
        {"past 2^31 openings", 2147483648LL, 2.04},
        {"the most openings a count holds", std::numeric_limits<std::int64_t>::max(), 0},
        {"the largest worth a catalog can hold", 1, largestWorth},
        {"a sum of many largest worths", 1000, largestWorth * 1000},
        {"the smallest worth above 0", 1, std::numeric_limits<float>::denorm_min()},
        {"a negative sum from an older build's catalog", 3, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statistics statistics;
        statistics.RecordOpening(Drop("Blade", c.amount, true), 0, c.amount, crateOdds);
        // The opening above has made both entries, and their counts are then overwritten, since no
        // loop could reach 9223372036854775807. Both get the same number, as they would from real
        // openings of one rarity.
        statistics.cases[0].openings = c.openings;
        statistics.rarities[0].won = c.openings;
        statistics.RecordSale(c.amount);
        const Statistics read = StatsFromJson(StatsToJson(statistics), "stats.json");
        EXPECT_EQ(read, statistics);
        EXPECT_EQ(read.Openings(), c.openings);
    }
    // Openings over cases that add up past the largest count are held there.
    Statistics many;
    // Each count is allowed on its own, so the document is accepted. Only the sum, the largest
    // count plus 5, would overflow, which is undefined for a signed integer.
    many.cases = {{"A", std::numeric_limits<std::int64_t>::max()}, {"B", 5}};
    EXPECT_EQ(StatsFromJson(StatsToJson(many), "stats.json").Openings(),
              std::numeric_limits<std::int64_t>::max());
}

// Rarities of one name keep figures of their own; a file of an older build, by name alone, gives
// its figures to the first rarity of that name drawn.
TEST(Statistics, RaritiesGoByPlaceAndName) {
    Statistics statistics;
    // The names are equal, so only the place passed to RecordOpening can tell which of the two was
    // won.
    const std::vector<RarityChance> same = {{0, "Same", 0.5}, {1, "Same", 0.5}};
    statistics.RecordOpening(Drop("Blade", 1, false, "Same"), 1, 0, same);
    ASSERT_NE(statistics.TallyOf(1, "Same"), nullptr);
    EXPECT_EQ(statistics.TallyOf(1, "Same")->won, 1);
    // Place 0 has a tally without a win, because its chance of 0.5 was added to the expected
    // figure.
    EXPECT_EQ(statistics.TallyOf(0, "Same")->won, 0);
    EXPECT_EQ(StatsFromJson(StatsToJson(statistics), "stats.json"), statistics);

    Statistics older =
        StatsFromJson(R"({"spent":0,"won":0,"sales":0,"best":null,"cases":[],"history":[],)"
                      R"("rarities":[{"name":"Rare","won":4,"expected":2}]})",
                      "stats.json");
    // The document gives no index for this rarity, so the tally is found by name alone at place 3
    // or elsewhere.
    EXPECT_EQ(older.TallyOf(3, "Rare")->won, 4) << "an older tally matches any place";
    // The first opening that draws the name takes the old tally over: its wins go from 4 to 5 and
    // its place becomes 3. No second entry is made, so the old figures are not split.
    older.RecordOpening(Drop("Bow", 1, false, "Rare"), 3, 0, {{3, "Rare", 1}});
    EXPECT_EQ(older.TallyOf(3, "Rare")->won, 5);
    EXPECT_EQ(older.rarities.size(), 1u);
    EXPECT_EQ(older.rarities[0].rarityIndex, 3);
}

TEST(StatsJson, ADocumentThatBreaksARuleIsRefusedWithWhereAndWhy) {
    const std::string drop = R"({"case":"C","skin":"S","rarity":"R","worth":1,"sold":true})";
    // Builds a valid document in which one field has the given value; an empty value leaves that
    // field out. The value is pasted in as raw text, so it may be broken JSON or, as with the
    // history cases, bring a further field such as contracts along.
    auto document = [&](const std::string& field, const std::string& value) {
        std::string fields[][2] = {{"spent", "1"},   {"won", "2"},    {"sales", "0"},
                                   {"best", "null"}, {"cases", "[]"}, {"rarities", "[]"},
                                   {"history", "[]"}};
        std::string text = "{";
        for (auto& [name, given] : fields) {
            if (name == field && value.empty()) {
                continue;
            }
            // A comma goes before each field but the first: the text is longer than its opening
            // brace only once a field is in it.
            text += (text.size() > 1 ? "," : "") + ("\"" + name + "\":") +
                    (name == field ? value : given);
        }
        return text + "}";
    };
    std::string fifty = "[";
    // The loop includes historyLength itself, so the list holds 51 drops, one more than the reader
    // accepts.
    for (std::size_t i = 0; i <= Statistics::historyLength; ++i) {
        fifty += (i ? "," : "") + drop;
    }
    fifty += "]";
    // Every case breaks one rule. Cases are told apart by name alone, rarities by name and index,
    // so the same name twice is refused for a rarity only if the index matches too. The number
    // 1e999 is too large for a double and already fails in the parser, so its message names no
    // field. The count 9223372036854775808 is one above the largest allowed.
    const std::pair<std::string, std::string> cases[] = {
        {"{\"spent\":", "stats.json: not valid JSON"},
        {"[1, 2]", "stats.json: the document must be an object"},
        {document("won", ""), "stats.json: won: is missing"},
        {document("sales", "\"5\""), "stats.json: sales: must be a finite number"},
        {document("best", "{\"case\":\"C\"}"), "stats.json: best.skin: is missing"},
        {document("cases", R"([{"name":"C","openings":-2}])"),
         "stats.json: cases[0].openings: must be a whole number from 0 to 9223372036854775807, "
         "not -2"},
        {document("cases", R"([{"name":"C","openings":9223372036854775808}])"),
         "stats.json: cases[0].openings: must be a whole number from 0 to 9223372036854775807"},
        {document("rarities", R"([{"name":"R","won":1,"expected":-1}])"),
         "stats.json: rarities[0].expected: must be 0 or more, not -1"},
        {document("rarities", R"([{"name":"R","index":-1,"won":1,"expected":1}])"),
         "stats.json: rarities[0].index: must be 0 or more, not -1"},
        {document("rarities", R"([{"name":"R","index":2,"won":1,"expected":1},)"
                              R"({"name":"R","index":2,"won":1,"expected":1}])"),
         "stats.json: rarities[1].name: \"R\" is listed twice"},
        {document("cases", R"([{"name":"C","openings":1},{"name":"C","openings":2}])"),
         "stats.json: cases[1].name: \"C\" is listed twice"},
        {document("rarities", R"([{"name":"R","won":1,"expected":1e999}])"),
         "stats.json: not valid JSON"},
        {document("rarities", R"([{"name":"R","won":1.5,"expected":1}])"),
         "stats.json: rarities[0].won"},
        {document("history", fifty), "stats.json: history: holds 51 drops, more than the last 50"},
        {document("history", "[" + drop + ",{\"case\":1}]"),
         "stats.json: history[1].case: must be a string"},
        {document("history", R"([],"contracts":{"made":1,"given":"2","received":0})"),
         "stats.json: contracts.given: must be a finite number"},
        {document("history", R"([],"contracts":{"made":-1,"given":0,"received":0})"),
         "stats.json: contracts.made: must be a whole number from 0 to 9223372036854775807, not -1"},
        {document("history", R"([],"contracts":{"made":1,"given":0})"),
         "stats.json: contracts.received: is missing"},
    };
    for (const auto& [text, message] : cases) {
        try {
            StatsFromJson(text, "stats.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const DocumentError& error) {
            // The message is searched for and not compared whole, so a case may give only the part
            // that matters, such as the field.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << "\n"
                                                                                  << error.what();
        }
    }
}

} // namespace
