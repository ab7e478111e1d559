// The odds every case discloses and the simulation that checks them, on a small catalog whose
// chances are exact in binary.
#include "app/OddsCommands.h"

#include "engine/text/Culture.h"
#include "tests/game/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Most expected numbers below are worked out from this catalog, so a change to its weights,
// worths, costs or names has to be carried over to them.
const std::filesystem::path oddsCatalog = std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "odds";

// The test catalog's sort modes: cases by price, skins by rarity then name.
const std::vector<std::string> caseOrder{"Null Chest", "Empty Crate", "Free Sample", "Twin Box"};
// Rarity goes before name: Amulet is the first name by alphabet, but as a Rare skin it comes after
// the three Common ones.
const std::vector<std::string> twinBoxOrder{"Blade", "Crown", "Shard",    "Amulet",
                                            "Gem",   "Orb",   "Void Dust"};

// What one run of a command gave. The two streams are kept apart so that a test can tell that a
// failure leaves standard output empty.
struct Output {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs ShowOdds inside the test process with string streams in place of the program's own, so the
// text can be compared exactly. The culture decides how the table writes its numbers.
Output Odds(const std::filesystem::path& folder, bool json, const char* culture = "en-US") {
    std::ostringstream out, err;
    int status = ShowOdds(folder, Engine::Text::Culture(culture), json, out, err);
    return {status, out.str(), err.str()};
}

// The same for SimulateOpenings, with the culture fixed. JSON is the default because most tests
// read the counts back from it.
Output Simulate(const SimulateOptions& options, bool json = true,
                const std::filesystem::path& folder = oddsCatalog) {
    std::ostringstream out, err;
    int status = SimulateOpenings(folder, options, Engine::Text::Culture("en-US"), json, out, err);
    return {status, out.str(), err.str()};
}

// The keys come in the order they were written, which holds because Json is ordered_json; the
// plain json type would sort them and hide a changed order.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& item : object.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const Json& entry : list) {
        names.push_back(entry.at("name"));
    }
    return names;
}

// The reference points into `odds`, so the parsed document must outlive it. A missing name throws,
// which fails the test at once rather than going on with the wrong case.
const Json& CaseNamed(const Json& odds, const std::string& name) {
    for (const Json& entry : odds.at("cases")) {
        if (entry.at("name") == name) {
            return entry;
        }
    }
    throw std::runtime_error("no case " + name);
}

TEST(OddsCommand, JsonListsEveryCaseAndSkinInTheListScreensOrder) {
    Output run = Odds(oddsCatalog, true);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    Json odds = Json::parse(run.out);
    EXPECT_EQ(Keys(odds), std::vector<std::string>{"cases"});
    // The costs in this order are 0, 5, 50 and 100: Free Sample is sorted by its authored cost,
    // not as if it cost nothing.
    EXPECT_EQ(Names(odds.at("cases")), caseOrder);
    for (const Json& entry : odds.at("cases")) {
        EXPECT_EQ(Keys(entry),
                  (std::vector<std::string>{"name", "free", "cost", "expectedWorth", "skins"}));
        for (const Json& skin : entry.at("skins")) {
            EXPECT_EQ(Keys(skin), (std::vector<std::string>{"name", "rarity", "chance", "worth"}));
        }
    }

    const Json& twinBox = CaseNamed(odds, "Twin Box");
    EXPECT_EQ(Names(twinBox.at("skins")), twinBoxOrder);
    EXPECT_EQ(twinBox.at("free"), false);
    EXPECT_EQ(twinBox.at("cost"), 100.0);
    // Weights 4, 4, 4, 2, 1, 1, 0 out of 16; worths 10, 20, 30, 40, 80, 160, 1000.
    const std::vector<double> chances{0.25, 0.25, 0.25, 0.125, 0.0625, 0.0625, 0};
    const std::vector<std::string> rarities{"Common", "Common", "Common", "Rare",
                                            "Epic",   "Epic",   "Void"};
    double sum = 0;
    // The chances are matched by position, which is sound because the order of the names was
    // compared above.
    for (std::size_t i = 0; i < chances.size(); ++i) {
        const Json& skin = twinBox.at("skins").at(i);
        EXPECT_EQ(skin.at("chance").get<double>(), chances[i]) << skin.at("name");
        EXPECT_EQ(skin.at("rarity"), rarities[i]) << skin.at("name");
        sum += skin.at("chance").get<double>();
    }
    EXPECT_EQ(sum, 1.0);
    // 0.25 * (10 + 20 + 30) = 15, 0.125 * 40 = 5 and 0.0625 * (80 + 160) = 15 make 35. Void Dust,
    // worth 1000, adds nothing at chance 0.
    EXPECT_EQ(twinBox.at("expectedWorth").get<double>(), 35.0);
    EXPECT_EQ(twinBox.at("skins").at(0).at("worth"), 10.0);

    // A free case shows its authored cost beside the flag; its worth keeps its float form.
    const Json& sample = CaseNamed(odds, "Free Sample");
    EXPECT_EQ(sample.at("free"), true);
    EXPECT_EQ(sample.at("cost"), 50.0);
    EXPECT_EQ(sample.at("expectedWorth").get<double>(), 1.5);
    EXPECT_EQ(sample.at("skins").at(0).at("chance").get<double>(), 1.0);

    // No skins: nothing to disclose, the case cannot be opened.
    const Json& empty = CaseNamed(odds, "Empty Crate");
    EXPECT_EQ(empty.at("skins"), Json::array());
    EXPECT_EQ(empty.at("expectedWorth").get<double>(), 0.0);
    // Skins that all weigh 0: the draw always stops on the case's first skin, and says so.
    const Json& weightless = CaseNamed(odds, "Null Chest");
    ASSERT_EQ(weightless.at("skins").size(), 2u);
    EXPECT_EQ(weightless.at("skins").at(0).at("name"), "Ash");
    EXPECT_EQ(weightless.at("skins").at(0).at("chance").get<double>(), 1.0);
    EXPECT_EQ(weightless.at("skins").at(1).at("chance").get<double>(), 0.0);
    // Ash's worth alone: 1 * 5 + 0 * 7.
    EXPECT_EQ(weightless.at("expectedWorth").get<double>(), 5.0);
}

// Works from the output alone, with no names or numbers of the shipped catalog, so its contents
// can change without a change here. A shipped case with no skins would fail, as its sum would stay
// 0.
TEST(OddsCommand, TheShippedCatalogsChancesSumToOneAndGiveItsExpectedWorths) {
    Output run = Odds(CASEROLL_CONTENT_DIR, true);
    ASSERT_EQ(run.status, 0) << run.err;
    Json odds = Json::parse(run.out);
    ASSERT_FALSE(odds.at("cases").empty());
    for (const Json& entry : odds.at("cases")) {
        double sum = 0;
        double expected = 0;
        for (const Json& skin : entry.at("skins")) {
            EXPECT_GE(skin.at("chance").get<double>(), 0) << skin.at("name");
            sum += skin.at("chance").get<double>();
            expected += skin.at("chance").get<double>() * skin.at("worth").get<double>();
        }
        // Chances that are not exact in binary leave a small rounding error in the sum, hence a
        // tolerance where the test catalog is compared exactly.
        EXPECT_NEAR(sum, 1.0, 1e-12) << entry.at("name");
        // Worths in JSON are the floats' shortest forms, so only nearly the game's own sum.
        EXPECT_NEAR(entry.at("expectedWorth").get<double>(), expected, 1e-4) << entry.at("name");
    }
}

// Chances are written with four significant digits (100.0%, 25.00%, 6.250%), and zero as a bare
// 0%. Column widths are set for each case by its own longest entries. Only Twin Box shows a share
// of its cost, 35 / 100 = 35.00%: Null Chest costs 0, which cannot be divided by, and Free Sample
// is free.
TEST(OddsCommand, TheTableShowsEachCaseItsSkinsAndWhatAnOpeningIsWorth) {
    Output run = Odds(oddsCatalog, false);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Null Chest: UC0.00 an opening\n"
                       "  Skin   Rarity   Chance    Worth\n"
                       "  Ash    Void     100.0%   UC5.00\n"
                       "  Soot   Void         0%   UC7.00\n"
                       "  Expected worth of one opening: UC5.00\n"
                       "\n"
                       "Empty Crate: UC5.00 an opening\n"
                       "  No odds: it holds no skins, so it cannot be opened.\n"
                       "\n"
                       "Free Sample: free\n"
                       "  Skin     Rarity   Chance    Worth\n"
                       "  Pebble   Common   100.0%   UC1.50\n"
                       "  Expected worth of one opening: UC1.50\n"
                       "\n"
                       "Twin Box: UC100.00 an opening\n"
                       "  Skin        Rarity   Chance       Worth\n"
                       "  Blade       Common   25.00%     UC10.00\n"
                       "  Crown       Common   25.00%     UC20.00\n"
                       "  Shard       Common   25.00%     UC30.00\n"
                       "  Amulet      Rare     12.50%     UC40.00\n"
                       "  Gem         Epic     6.250%     UC80.00\n"
                       "  Orb         Epic     6.250%    UC160.00\n"
                       "  Void Dust   Void         0%   UC1000.00\n"
                       "  Expected worth of one opening: UC35.00, 35.00% of its cost\n");

    // German numbers take a decimal comma in both the chance and the worth, while the words and
    // the currency sign stay as they are.
    EXPECT_NE(Odds(oddsCatalog, false, "de-DE").out.find("  Pebble   Common   100,0%   UC1,50\n"),
              std::string::npos);
}

// The file is valid JSON of the wrong shape, a number where the list of cases belongs, so the
// error comes from reading the catalog and not from parsing the text.
TEST(OddsCommand, ABrokenCatalogIsNamedAndNothingIsPrinted) {
    TemporaryFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before Odds reads it.
    std::ofstream(folder.path / "catalog.json") << "{\"cases\": 3}";
    Output run = Odds(folder.path, true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // message and leaves the reason after it open.
    EXPECT_EQ(run.err.rfind("caseroll: " + (folder.path / "catalog.json").string() + ": ", 0), 0u)
        << run.err;
}

TEST(SimulateCommand, CountsAreTheGamesOwnDrawsForTheSeedInTheSkinListsOrder) {
    // The braces fill SimulateOptions in the order case name, openings, seed.
    Output run = Simulate({"Twin Box", 20000, 1234});
    ASSERT_EQ(run.status, 0) << run.err;
    Json result = Json::parse(run.out);
    EXPECT_EQ(Keys(result), (std::vector<std::string>{"case", "openings", "seed", "counts"}));
    EXPECT_EQ(result.at("case"), "Twin Box");
    EXPECT_EQ(result.at("openings"), 20000);
    EXPECT_EQ(result.at("seed"), 1234);
    EXPECT_EQ(Names(result.at("counts")), twinBoxOrder);

    // The counts follow the case's exact chances, worked out by hand from the catalog (Common
    // 4 by weight, Rare 2, Epic 1, Void 0): a chi-square over the six skins that can come out,
    // 5 degrees of freedom, whose 99% quantile is 15.086.
    const std::map<std::string, double> chances = {
        {"Blade", 0.25}, {"Crown", 0.25}, {"Shard", 0.25},    {"Amulet", 0.125},
        {"Gem", 0.0625}, {"Orb", 0.0625}, {"Void Dust", 0.0},
    };
    std::uint64_t total = 0;
    double chiSquare = 0;
    for (const Json& count : result.at("counts")) {
        const double drawn = count.at("count").get<double>();
        total += count.at("count").get<std::uint64_t>();
        // For 20000 openings this is 5000 for each Common skin, 2500 for Amulet, 1250 for Gem and
        // for Orb, and 0 for Void Dust.
        const double expected = 20000 * chances.at(count.at("name").get<std::string>());
        // Void Dust has to be left out, as its expected count of 0 would be the divisor. As an
        // example of a term, 5100 Blades would add 100 * 100 / 5000 = 2.
        if (expected > 0) {
            chiSquare += (drawn - expected) * (drawn - expected) / expected;
        }
    }
    // The seed is fixed, so this passes or fails the same way on each run; it is not a check that
    // fails by chance one time in a hundred.
    EXPECT_LT(chiSquare, 15.086) << run.out;
    EXPECT_EQ(total, 20000u);
    // Listed after the others with weight 0: never drawn.
    EXPECT_EQ(result.at("counts").back().at("count"), 0);
    // The same seed must give the same text to the last character, and the next seed a different
    // one, which shows that the seed really reaches the draw.
    EXPECT_EQ(Simulate({"Twin Box", 20000, 1234}).out, run.out);
    EXPECT_NE(Simulate({"Twin Box", 20000, 1235}).out, run.out);
}

TEST(SimulateCommand, AFreshSeedIsPrintedSoTheRunCanBeRepeated) {
    Output fresh = Simulate({"Twin Box", 500, std::nullopt});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const std::uint32_t seed = Json::parse(fresh.out).at("seed");
    // The whole output matches, so a seed that was picked and one that was given are printed
    // alike, and the printed seed is the one the draws used.
    EXPECT_EQ(Simulate({"Twin Box", 500, seed}).out, fresh.out);

    // The table: a line per skin in the same order, with its count, its share and its chance.
    Output table = Simulate({"Twin Box", 500, seed}, false);
    ASSERT_EQ(table.status, 0) << table.err;
    std::istringstream lines(table.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Twin Box: 500 openings, seed " + std::to_string(seed));
    std::getline(lines, line);
    // The Skin column is as wide as "Void Dust", nine characters, plus a gap of three.
    EXPECT_EQ(line.rfind("  Skin        Rarity   Count", 0), 0u) << line;
    const Json counts = Json::parse(fresh.out).at("counts");
    const std::vector<std::string> chances{"25.00%", "25.00%", "25.00%", "12.50%",
                                           "6.250%", "6.250%", "0%"};
    // The table is read line by line against the JSON counts of the same seed, so both forms must
    // list the same skins in the same order.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        std::getline(lines, line);
        const std::string name = counts[i].at("name");
        EXPECT_EQ(line.rfind("  " + name + " ", 0), 0u) << line;
        // The name is cut off before the line is split at spaces, because "Void Dust" would
        // otherwise count as two words and shift the columns. The 2 is the indent, so 11
        // characters go for that name.
        std::istringstream words(line.substr(2 + name.size()));
        std::string rarity, count, share, chance;
        words >> rarity >> count >> share >> chance;
        EXPECT_EQ(count, std::to_string(counts[i].at("count").get<int>())) << line;
        // The share depends on the seed, which is new on each run, so only its form is checked;
        // the chance is fixed by the catalog and compared exactly.
        EXPECT_EQ(share.back(), '%') << line;
        EXPECT_EQ(chance, chances[i]) << line;
    }
    std::getline(lines, line);
    EXPECT_EQ(line, "Run it again with --seed " + std::to_string(seed) + " for the same counts.");
    // A further getline must fail: nothing may follow the hint.
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

TEST(SimulateCommand, ACaseThatCannotBeDrawnFromIsAnError) {
    struct Case {
        std::string caseName;
        std::string error;
    };
    // The message for an unknown name lists the cases in the same order as the odds do. Empty
    // Crate is a known name, so it gets an error of its own.
    const Case cases[] = {
        {"Mystery", "caseroll: simulate: no case is named \"Mystery\"; the cases are \"Null "
                    "Chest\", \"Empty Crate\", \"Free Sample\", \"Twin Box\"\n"},
        // Names compare exactly.
        {"twin box", "caseroll: simulate: no case is named \"twin box\"; the cases are \"Null "
                     "Chest\", \"Empty Crate\", \"Free Sample\", \"Twin Box\"\n"},
        {"Empty Crate",
         "caseroll: simulate: \"Empty Crate\" has no odds to check: it holds no skins\n"},
    };
    for (const Case& c : cases) {
        Output run = Simulate({c.caseName, 10, 1});
        EXPECT_EQ(run.status, 1) << c.caseName;
        EXPECT_EQ(run.out, "") << c.caseName;
        EXPECT_EQ(run.err, c.error);
    }
    // The values just outside both ends of the range. Simulate does not go through the command
    // line parser, so this shows that SimulateOpenings keeps the limits itself. The 0 is written
    // as a std::uint64_t because the elements of the list must share one type.
    for (std::uint64_t openings : {std::uint64_t{0}, maxSimulatedOpenings + 1}) {
        Output run = Simulate({"Twin Box", openings, 1});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "caseroll: simulate: the openings must be from 1 to 1000000000, not " +
                               std::to_string(openings) + "\n");
    }
}

} // namespace

// The drawing side of what the odds disclose for Null Chest, 100% for Ash and 0% for Soot: with no
// weight to choose by, all 10 openings land on the first skin. The helpers of the unnamed
// namespace can still be used here, after its end.
TEST(SimulateCommand, ACaseWhoseSkinsAllWeighZeroAlwaysGivesItsFirstSkin) {
    Output run = Simulate({"Null Chest", 10, 1});
    ASSERT_EQ(run.status, 0) << run.err;
    Json counts = Json::parse(run.out).at("counts");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts.at(0).at("name"), "Ash");
    EXPECT_EQ(counts.at(0).at("count"), 10);
    EXPECT_EQ(counts.at(1).at("count"), 0);
}
