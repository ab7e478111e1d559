#pragma once

#include "app/HeadlessRun.h"
#include "app/OddsCommands.h"
#include "engine/app/PlatformKind.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

enum class Command { Play, SaveShow, SaveImport, Odds, Simulate, Stats };

// What the command line asks for.
struct CommandLineOptions {
    Command command = Command::Play;
    std::optional<std::filesystem::path> contentFolder;
    std::optional<std::filesystem::path> dataFolder;
    std::optional<std::string> culture;
    std::optional<std::string> language;
    bool headless = false;
    // The platform the game is told it runs on, so a player can see another platform's menu.
    Engine::PlatformKind platform = Engine::PlatformKind::Desktop;
    HeadlessOptions headlessOptions;
    // save show / save import: the save file (default: the player's) and the JSON to import.
    std::optional<std::filesystem::path> saveFile;
    std::filesystem::path jsonFile;
    // odds / simulate / stats: JSON instead of a table, and what to simulate.
    bool json = false;
    SimulateOptions simulateOptions;
    // stats --log: the drop log instead of the statistics, as CSV with --csv.
    bool log = false;
    bool csv = false;
};

// The outcome of parsing: options to run with, or an exit code and the text to print (help,
// version, or an error naming the offending argument).
struct ParsedCommandLine {
    std::optional<CommandLineOptions> options;
    int exitCode = 0;
    std::string output;
    std::string errorOutput;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);

// Reads "WIDTHxHEIGHT" (each from 16 to 7680) into the two numbers; false leaves them unchanged.
bool ParseOutputSize(std::string_view text, int& width, int& height);


// Parses the command line and runs what it asks for; returns the process exit code.
int RunCommandLine(int argc, const char* const* argv);
