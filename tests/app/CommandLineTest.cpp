#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {
ParsedCommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "caseroll");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}
} // namespace

TEST(CommandLine, ReadsTheOptions) {
    ParsedCommandLine parsed = Parse(
        {"--headless", "--frames", "120", "--seed", "7", "--culture", "de-DE", "--content", "/"});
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
        const char* mentions;
    };
    for (const Case& c :
         {Case{{"--frames", "-3"}, "--frames"}, Case{{"--frames", "many"}, "--frames"},
          Case{{"--content", "/no/such/folder"}, "/no/such/folder"},
          Case{{"--bogus"}, "--bogus"}}) {
        ParsedCommandLine parsed = Parse(c.arguments);
        EXPECT_FALSE(parsed.options) << c.mentions;
        EXPECT_NE(parsed.exitCode, 0) << c.mentions;
        EXPECT_NE(parsed.errorOutput.find(c.mentions), std::string::npos) << parsed.errorOutput;
    }
}

TEST(CommandLine, HelpIsNotAnError) {
    ParsedCommandLine parsed = Parse({"--help"});
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(parsed.output.find("--headless"), std::string::npos);
}
