// How `odds` and `simulate` read their arguments.
#include "app/CommandLine.h"
#include "tests/app/CommandLineArguments.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Openings and seed are given at the top of their ranges here, so both limits are shown to be
// accepted; the values just past them are refused in BadArgumentsAreRefusedWithTheirReason.
TEST(OddsCommandLine, ReadsTheCommandsAndTheirOptions) {
    ParsedCommandLine odds = ParseArguments({"odds", "--json", "--content", "/"});
    ASSERT_TRUE(odds.options) << odds.errorOutput;
    EXPECT_EQ(odds.options->command, Command::Odds);
    EXPECT_TRUE(odds.options->json);
    EXPECT_EQ(odds.options->contentFolder, std::filesystem::path("/"));
    EXPECT_FALSE(ParseArguments({"odds"}).options->json);

    ParsedCommandLine simulate = ParseArguments(
        {"simulate", "--case", "Twin Box", "--openings", "1000000000", "--seed", "4294967295"});
    ASSERT_TRUE(simulate.options) << simulate.errorOutput;
    EXPECT_EQ(simulate.options->command, Command::Simulate);
    EXPECT_FALSE(simulate.options->json);
    EXPECT_EQ(simulate.options->simulateOptions.caseName, "Twin Box");
    EXPECT_EQ(simulate.options->simulateOptions.openings, 1000000000u);
    EXPECT_EQ(simulate.options->simulateOptions.seed, 4294967295u);
}

// Without a seed the option stays nullopt, which is kept apart from a given seed of 0, so code
// that uses it must test for a value and not for zero.
TEST(OddsCommandLine, SimulateSeedIsFreshUnlessGivenHereOrBeforeTheCommand) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<std::uint32_t> seed;
    };
    // A seed before the command is handed on to it, and one after the command wins: with 9 before
    // and 3 after, the result is 3.
    const Case cases[] = {
        {{"simulate", "--case", "A", "--openings", "1"}, std::nullopt},
        {{"simulate", "--seed", "0", "--case", "A", "--openings", "1"}, 0u},
        {{"--seed", "9", "simulate", "--case", "A", "--openings", "1"}, 9u},
        {{"--seed", "9", "simulate", "--case", "A", "--openings", "1", "--seed", "3"}, 3u},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = ParseArguments(c.arguments);
        ASSERT_TRUE(parsed.options) << parsed.errorOutput;
        EXPECT_EQ(parsed.options->simulateOptions.seed, c.seed) << c.arguments.size();
    }
}

TEST(OddsCommandLine, BadArgumentsAreRefusedWithTheirReason) {
    struct Case {
        std::vector<const char*> arguments;
        std::string error;
    };
    const std::string openings = "--openings: expected a whole number from 1 to 1000000000, got ";
    const std::string seed = "--seed: expected a whole number from 0 to 4294967295, got ";
    // The number must be digits and nothing else: an exponent, a plus sign or a trailing space is
    // refused. The 23-digit value does not fit in 64 bits, and still gives the range error with
    // the text as it was typed.
    const Case cases[] = {
        {{"--openings", "0"}, openings + "\"0\""},
        {{"--openings", "1000000001"}, openings + "\"1000000001\""},
        {{"--openings", "-1"}, openings + "\"-1\""},
        {{"--openings", "1e3"}, openings + "\"1e3\""},
        {{"--openings", "+5"}, openings + "\"+5\""},
        {{"--openings", "5 "}, openings + "\"5 \""},
        {{"--openings", "99999999999999999999999"}, openings + "\"99999999999999999999999\""},
        {{"--openings", "10", "--seed", "-1"}, seed + "\"-1\""},
        {{"--openings", "10", "--seed", "4294967296"}, seed + "\"4294967296\""},
        {{"--openings", "10", "--seed", "x"}, seed + "\"x\""},
    };
    for (const Case& c : cases) {
        // Each row is put after a valid start, so that the value under test is the one thing wrong
        // and no missing case name can be reported in its place.
        std::vector<const char*> arguments{"simulate", "--case", "A"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ParsedCommandLine parsed = ParseArguments(arguments);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.exitCode, 1) << c.error;
        // The whole error is compared, so a second message or a changed hint about --help fails
        // the test.
        EXPECT_EQ(parsed.errorOutput, c.error + "\nRun with --help for more information.\n");
    }
    // The first entry names its pair type so that the list's element type can be deduced; the
    // second is then converted to it.
    for (const auto& [arguments, error] :
         {std::pair<std::vector<const char*>, std::string>{{"simulate", "--openings", "5"},
                                                           "--case is required"},
          {{"simulate", "--case", "A"}, "--openings is required"}}) {
        ParsedCommandLine parsed = ParseArguments(arguments);
        EXPECT_FALSE(parsed.options) << error;
        EXPECT_EQ(parsed.errorOutput, error + "\nRun with --help for more information.\n");
    }
    // One command a run.
    ParsedCommandLine both = ParseArguments({"odds", "simulate", "--case", "A", "--openings", "1"});
    // After `odds` has been taken as the command, `simulate` is a stray argument, although its own
    // options are complete.
    EXPECT_FALSE(both.options);
    EXPECT_NE(both.errorOutput.find("not expected"), std::string::npos) << both.errorOutput;
}

} // namespace
