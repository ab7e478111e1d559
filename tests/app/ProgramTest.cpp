// The game's program as a player starts it: where it looks for a display and for the player's
// data.
#include "tests/app/RunProgram.h"
#include "tests/game/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The environment names no display and the arguments do not ask for --headless, so the program has
// to give up by itself. If it opened a window instead, it would run until the time limit and be
// killed.
TEST(Program, WithoutADisplayItSaysSoNamesHeadlessAndFails) {
    TemporaryFolder folder;
    ProgramRun run = RunProgram({CASEROLL_EXECUTABLE}, PlayerEnvironment(folder.path));
    EXPECT_FALSE(run.timedOut) << "it opened a window nobody can see: " << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("caseroll: no display to open a window on"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// Each case names the file that must appear after a single frame and the one that must not, so a
// save written to both places fails as well.
TEST(Program, KeepsThePlayersDataInTheApplicationFolderUnlessToldOtherwise) {
    TemporaryFolder folder;
    std::filesystem::path given = folder.path / "given";
    struct Case {
        std::vector<std::string> arguments;
        std::filesystem::path save;
        std::filesystem::path notSave;
    };
    const Case cases[] = {
        // SDL's preference folder for "Caseroll": $XDG_DATA_HOME/Caseroll on Linux.
        {{"--headless", "--frames", "1"},
         folder.path / "xdg" / "Caseroll" / "save.dat",
         given / "save.dat"},
        {{"--headless", "--frames", "1", "--data-dir", given.string()},
         given / "save.dat",
         folder.path / "xdg" / "Caseroll" / "save.dat"},
    };
    for (const Case& c : cases) {
        // Both folders are emptied before each run. Otherwise the save that the first case leaves
        // under "xdg" would break the second, which requires that there is none.
        std::filesystem::remove_all(folder.path / "xdg");
        std::filesystem::remove_all(given);
        std::vector<std::string> arguments{CASEROLL_EXECUTABLE};
        // The program's own path has to stay first, as RunProgram starts the first entry.
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        ProgramRun run = RunProgram(arguments, PlayerEnvironment(folder.path));
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(std::filesystem::exists(c.save)) << c.save;
        EXPECT_FALSE(std::filesystem::exists(c.notSave)) << c.notSave;
    }
}

} // namespace
