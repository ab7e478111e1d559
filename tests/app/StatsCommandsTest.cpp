/*
 * Tests the two printing functions behind the stats command, ShowStats and ShowDropLog, and the
 * flags that select their output. The printing tests write a file into a temporary folder, call
 * the function with a culture and two string streams, then compare the exit status and the exact
 * text of both streams. Statistics come from StatsToJson and log lines from LogLine, so the
 * expected text is tied to those writers as well. Failure cases also read the file back to show
 * that printing left it unchanged.
 */
#include "app/StatsCommands.h"

#include "app/CommandLine.h"
#include "engine/files/Files.h"
#include "engine/text/Culture.h"
#include "game/stats/DropLog.h"
#include "game/stats/StatsJson.h"
#include "tests/game/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Two openings and one contract whose totals the tests can check by hand: one drop is sold and
// costs nothing, the other is kept and costs 50. The expected figures further down depend on these
// numbers.
Statistics TwoOpenings() {
    Statistics statistics;
    statistics.RecordOpening({"Starter Crate", "Cutlass | Scrap Iron", "Common", 2.04, true}, 0, 0,
                             {{0, "Common", 0.75}, {2, "Rare", 0.25}});
    // The 4 matches the index paired with Legendary in the odds, as the 0 above matches Common.
    statistics.RecordOpening({"Rusty Locker", "Mace | Furnace", "Legendary", 1026.12, false}, 4, 50,
                             {{0, "Common", 0.5}, {4, "Legendary", 0.5}});
    statistics.RecordContract(20.4, 96.5);
    return statistics;
}

TEST(StatsCommand, ReadsTheJsonFlagAndTheDataFolder) {
    // argv only points into these strings, so words must stay alive and unchanged while argv is in
    // use.
    std::vector<std::string> words = {"caseroll", "stats", "--json", "--data-dir", "/somewhere"};
    std::vector<const char*> argv;
    for (const std::string& word : words) {
        argv.push_back(word.c_str());
    }
    ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // Stops the test here on a parse error, since the lines below dereference options.
    ASSERT_TRUE(parsed.options) << parsed.errorOutput;
    EXPECT_EQ(parsed.options->command, Command::Stats);
    EXPECT_TRUE(parsed.options->json);
    EXPECT_EQ(parsed.options->dataFolder, std::filesystem::path("/somewhere"));
}

TEST(StatsCommand, PrintsTheFiguresTheRaritiesAndTheDropsNewestFirst) {
    // German number format, so the amounts below need a decimal comma.
    const Engine::Text::Culture culture("de-DE");
    TemporaryFolder folder;
    const auto file = folder.path / "stats.json";
    Engine::Files::WriteAtomically(file, StatsToJson(TwoOpenings()));
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ShowStats(file, culture, false, out, err), 0) << err.str();
    // Worth won is 2.04 + 1026.12 = 1028.16, and less the 50 spent that leaves 978.16; the
    // contract's amounts stay out of the balance. Expected sums the odds over both openings:
    // Common 0.75 + 0.5 = 1.25, Rare 0.25, Legendary 0.5. Rare is listed although none was won.
    EXPECT_EQ(out.str(), "Cases opened: 2\n"
                         "  Starter Crate       1\n"
                         "  Rusty Locker        1\n"
                         "UC spent on openings: UC50,00\n"
                         "Worth won: UC1028,16\n"
                         "UC from sales: UC2,04\n"
                         "Balance (won - spent): UC978,16\n"
                         "Trade-up contracts: 1 (UC20,40 given up, UC96,50 received)\n"
                         "Best drop: Mace | Furnace (Legendary, Rusty Locker), UC1026,12\n"
                         "  Rarity        Won  Expected\n"
                         "  Common          1      1,25\n"
                         "  Rare            0      0,25\n"
                         "  Legendary       1      0,50\n"
                         "Last drops, newest first: 2\n"
                         "  Mace | Furnace (Legendary) from Rusty Locker, UC1026,12, kept\n"
                         "  Cutlass | Scrap Iron (Common) from Starter Crate, UC2,04, sold\n");
    std::ostringstream json;
    ASSERT_EQ(ShowStats(file, culture, true, json, err), 0);
    // The JSON must read back to equal statistics even under a culture with a decimal comma.
    EXPECT_EQ(StatsFromJson(json.str(), "printed"), TwoOpenings());
}

TEST(StatsCommand, AMissingFileIsNothingYetAndABrokenOneIsNamedAndLeftAlone) {
    const Engine::Text::Culture culture("en-US");
    TemporaryFolder folder;
    const auto file = folder.path / "stats.json";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(ShowStats(file, culture, true, out, err), 0);
    EXPECT_EQ(StatsFromJson(out.str(), "printed"), Statistics{});
    // Showing statistics must not create the file.
    EXPECT_FALSE(Engine::Files::Exists(file));

    Engine::Files::WriteAtomically(file, "{\"spent\": 1}");
    std::ostringstream none;
    EXPECT_EQ(ShowStats(file, culture, false, none, err), 1);
    EXPECT_EQ(none.str(), "");
    // err also served the call on the missing file, so this exact match shows that call wrote no
    // message.
    EXPECT_EQ(err.str(), "caseroll: stats: " + file.string() + ": won: is missing\n");
    EXPECT_EQ(Engine::Files::ReadAll(file), "{\"spent\": 1}");
}

TEST(StatsCommand, TheLogFlagsAreReadAndCsvNeedsTheLog) {
    // Taking words by value keeps the strings behind argv alive until the parser returns.
    auto parse = [](std::vector<std::string> words) {
        std::vector<const char*> argv;
        for (const std::string& word : words) {
            argv.push_back(word.c_str());
        }
        return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    };
    const ParsedCommandLine csv = parse({"caseroll", "stats", "--log", "--csv"});
    ASSERT_TRUE(csv.options) << csv.errorOutput;
    EXPECT_TRUE(csv.options->log);
    EXPECT_TRUE(csv.options->csv);
    EXPECT_FALSE(parse({"caseroll", "stats", "--csv"}).options);
    // CSV and JSON exclude each other, even with the log flag present.
    EXPECT_FALSE(parse({"caseroll", "stats", "--log", "--csv", "--json"}).options);
}

TEST(StatsCommand, TheLogIsPrintedWholeOldestFirstInEachFormat) {
    const Engine::Text::Culture culture("de-DE");
    TemporaryFolder folder;
    const auto file = folder.path / "drops.log";
    const LogEntry first{"2026-12-31T21:45:07+01:00",
                         "Starter Crate",
                         "Cutlass | Scrap Iron",
                         "Common",
                         2.04,
                         DropFate::sold};
    // The comma and quotes in the skin name force CSV quoting: the field is wrapped in quotes and
    // each inner quote doubled.
    const LogEntry second{"2026-12-31T21:46:00+01:00",
                          "Rusty Locker",
                          "Mace, \"Furnace\"",
                          "Legendary",
                          1026.12,
                          DropFate::kept};
    // The tail has no newline and is 8 bytes long, the count the warning must give.
    Engine::Files::WriteAtomically(file, LogLine(first) + LogLine(second) + "{\"time\":");
    struct Case {
        LogFormat format;
        std::string printed;
    };
    // Only the table follows the culture: 1026.12 prints as 1026,12 there but keeps its point in
    // CSV.
    const Case cases[] = {
        {LogFormat::table, "Drop log, oldest first: 2\n"
                           "  2026-12-31T21:45:07+01:00  Cutlass | Scrap Iron (Common) from "
                           "Starter Crate, UC2,04, sold\n"
                           "  2026-12-31T21:46:00+01:00  Mace, \"Furnace\" (Legendary) from "
                           "Rusty Locker, UC1026,12, kept\n"},
        {LogFormat::csv, "time,case,skin,rarity,worth,fate\n"
                         "2026-12-31T21:45:07+01:00,Starter Crate,Cutlass | Scrap Iron,Common,"
                         "2.04,sold\n"
                         "2026-12-31T21:46:00+01:00,Rusty Locker,\"Mace, \"\"Furnace\"\"\","
                         "Legendary,1026.12,kept\n"},
        {LogFormat::jsonLines, LogLine(first) + LogLine(second)},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // A torn last line is only a warning, so the status stays 0 and both whole entries are
        // printed.
        ASSERT_EQ(ShowDropLog(file, culture, c.format, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(err.str(), "caseroll: stats: " + file.string() +
                                 ": the last line is torn (8 bytes without an end of line); "
                                 "left out\n");
    }

    // A missing log is an empty one; a damaged whole line is named and the file left alone.
    std::ostringstream none;
    std::ostringstream quiet;
    EXPECT_EQ(ShowDropLog(folder.path / "nothing.log", culture, LogFormat::table, none, quiet), 0);
    EXPECT_EQ(none.str(), "Drop log, oldest first: 0\n");
    // Here the bad line ends in a newline, so it counts as whole and is an error, not a torn tail.
    Engine::Files::WriteAtomically(file, LogLine(first) + "{}\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ShowDropLog(file, culture, LogFormat::csv, out, err), 1);
    // The valid first line must not be printed either, nor the CSV header.
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "caseroll: stats: " + file.string() + ": line 2: time: is missing\n");
    EXPECT_EQ(Engine::Files::ReadAll(file), LogLine(first) + "{}\n");
}

} // namespace
