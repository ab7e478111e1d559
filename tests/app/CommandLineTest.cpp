/*
 * Checks how a list of arguments becomes options, an exit code and text to print, without starting
 * the program. Each test sends its arguments through ParseArguments and looks at the
 * ParsedCommandLine it gives back. Filled options mean the arguments were accepted. Empty options
 * come with either an error, with a failing exit code and errorOutput, or the help text, with exit
 * code 0 and output. The tables of bad arguments look for a part of the error, so the text around
 * that part is free to change.
 */
#include "app/CommandLine.h"

#include "tests/app/CommandLineArguments.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

TEST(CommandLine, ReadsTheOptions) {
    ParsedCommandLine parsed = ParseArguments(
        {"--headless", "--frames", "120", "--seed", "7", "--culture", "de-DE", "--content", "/"});
    // An ASSERT rather than an EXPECT, as the lines below dereference the optional and must not
    // run when it is empty.
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->headlessOptions.frames, 120);
    EXPECT_EQ(parsed.options->headlessOptions.seed, 7u);
    EXPECT_EQ(parsed.options->culture, "de-DE");
    EXPECT_EQ(parsed.options->contentFolder, std::filesystem::path("/"));
}

TEST(CommandLine, BadArgumentsGiveAnErrorThatNamesThem) {
    struct Case {
        std::vector<const char*> arguments;
        std::string mentions;
    };
    // The upper limits are the largest values of a signed and of an unsigned 32-bit integer, so
    // 2147483648 and 4294967296 below are each one too many.
    const std::string frames = "--frames: expected a whole number from 0 to 2147483647, got ";
    const std::string seed = "--seed: expected a whole number from 0 to 4294967295, got ";
    for (const Case& c :
         {Case{{"--frames", "-3"}, (frames + "\"-3\"")},
          Case{{"--frames", "-1"}, (frames + "\"-1\"")},
          Case{{"--frames", "many"}, (frames + "\"many\"")},
          Case{{"--frames", "2147483648"}, (frames + "\"2147483648\"")},
          Case{{"--seed", "-1"}, (seed + "\"-1\"")},
          Case{{"--seed", "4294967296"}, (seed + "\"4294967296\"")},
          Case{{"--content", "/no/such/folder"}, "/no/such/folder"},
          Case{{"--platform", "phone"}, "--platform"},
          Case{{"--size", "1x1"}, "from 16x16 to 7680x7680"},
          Case{{"save"}, "A subcommand is required"}, Case{{"--bogus"}, "--bogus"}}) {
        ParsedCommandLine parsed = ParseArguments(c.arguments);
        EXPECT_FALSE(parsed.options) << c.mentions;
        // Whatever the argument library's own code for the error, the 1 of docs/command-line.md.
        EXPECT_EQ(parsed.exitCode, 1) << c.mentions;
        EXPECT_NE(parsed.errorOutput.find(c.mentions), std::string::npos) << parsed.errorOutput;
    }
}

TEST(CommandLine, HelpIsNotAnError) {
    ParsedCommandLine parsed = ParseArguments({"--help"});
    EXPECT_FALSE(parsed.options);
    // Options are empty here as they are after an error, so the exit code is what tells the two
    // apart.
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(parsed.output.find("--headless"), std::string::npos);
}

TEST(CommandLine, PlatformNamesTheKindTheGameIsToldItRunsOn) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<Engine::PlatformKind> platform;
    };
    // Leaving the option out gives Desktop, but giving it an empty value or none is an error. The
    // "=" form and a capital letter are accepted; a number such as "1" is not, so the kinds can be
    // chosen by name only.
    const Case cases[] = {
        {{}, Engine::PlatformKind::Desktop},
        {{"--platform", "mobile"}, Engine::PlatformKind::Mobile},
        {{"--platform", "console"}, Engine::PlatformKind::Console},
        {{"--platform", "web"}, Engine::PlatformKind::Web},
        {{"--platform", "desktop"}, Engine::PlatformKind::Desktop},
        {{"--platform", "editor"}, Engine::PlatformKind::Editor},
        {{"--platform=Mobile", "--headless"}, Engine::PlatformKind::Mobile},
        {{"--platform", "phone"}, std::nullopt},
        {{"--platform", "1"}, std::nullopt},
        {{"--platform", ""}, std::nullopt},
        {{"--platform"}, std::nullopt},
    };
    for (const Case& c : cases) {
        ParsedCommandLine parsed = ParseArguments(c.arguments);
        // The last argument labels a failing row. The first row has no arguments, and calling
        // back() on an empty vector is undefined.
        std::string shown = c.arguments.empty() ? "(none)" : c.arguments.back();
        if (c.platform) {
            ASSERT_TRUE(parsed.options) << shown << ": " << parsed.errorOutput;
            EXPECT_EQ(parsed.options->platform, *c.platform) << shown;
        } else {
            EXPECT_FALSE(parsed.options) << shown;
            EXPECT_NE(parsed.exitCode, 0) << shown;
            EXPECT_NE(parsed.errorOutput.find("--platform"), std::string::npos)
                << shown << ": " << parsed.errorOutput;
        }
    }
}
