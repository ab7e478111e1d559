#include "app/CommandLine.h"

#include "app/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/text/Culture.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Caseroll: open cases, keep or sell what you win."};
    app.set_version_flag("--version", "Caseroll 0.1");

    CommandLineOptions options;
    app.add_option("--content", options.contentFolder, "Read the game's content from DIR")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--culture", options.culture,
                   "Culture for text order and numbers, e.g. de-DE (default: from LC_ALL, "
                   "LC_COLLATE, LANG)")
        ->option_text("NAME");
    app.add_flag("--headless", options.headless,
                 "Run the game without a window, in fixed 1/60 s steps");
    app.add_option("--frames", options.headlessOptions.frames, "Frames a headless run lasts")
        ->option_text("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.headlessOptions.seed, "Seed of a headless run's random source")
        ->option_text("N");

    ParsedCommandLine parsed;
    try {
        app.parse(argc, argv);
        parsed.options = std::move(options);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        parsed.exitCode = app.exit(error, out, err);
        parsed.output = out.str();
        parsed.errorOutput = err.str();
    }
    return parsed;
}

int RunCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    std::cout << parsed.output;
    std::cerr << parsed.errorOutput;
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const CommandLineOptions& options = *parsed.options;
    if (options.culture) {
        Engine::Text::SetCurrentCulture(*options.culture);
    }
    std::optional<std::filesystem::path> folder = FindContentFolder(options.contentFolder);
    if (!folder) {
        std::cerr << "caseroll: the game's content folder (with catalog.json) was not found; "
                     "give it with --content DIR\n";
        return 1;
    }
    Engine::StderrLogSink logToStderr;
    Engine::Log::AddSink(logToStderr);
    if (!options.headless) {
        std::cout << "Caseroll has no window yet: running the headless game (--headless).\n";
    }
    int status = RunHeadless(*folder, options.headlessOptions, std::cout);
    Engine::Log::RemoveSink(logToStderr);
    return status;
}
