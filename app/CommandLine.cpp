#include "app/CommandLine.h"

#include "app/ContentFolder.h"
#include "app/HeadlessRun.h"
#include "engine/core/Log.h"
#include "engine/text/Culture.h"

#include <CLI/CLI.hpp>
#include <iostream>

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Caseroll: open cases, keep or sell what you win."};
    app.set_version_flag("--version", "Caseroll 0.1");

    std::optional<std::filesystem::path> contentFolder;
    std::optional<std::string> culture;
    HeadlessOptions headless;
    bool runHeadless = false;
    app.add_option("--content", contentFolder, "Read the game's content from DIR")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--culture", culture,
                   "Culture for text order and numbers, e.g. de-DE (default: from LC_ALL, LC_COLLATE, LANG)")
        ->option_text("NAME");
    app.add_flag("--headless", runHeadless, "Run the game without a window, in fixed 1/60 s steps");
    app.add_option("--frames", headless.frames, "Frames a headless run lasts")
        ->option_text("N")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--seed", headless.seed, "Seed of a headless run's random source")->option_text("N");

    CLI11_PARSE(app, argc, argv);

    if (culture) {
        Engine::Text::SetCurrentCulture(*culture);
    }
    std::optional<std::filesystem::path> folder = FindContentFolder(contentFolder);
    if (!folder) {
        std::cerr << "caseroll: the game's content folder (with catalog.json) was not found; "
                     "give it with --content DIR\n";
        return 1;
    }
    Engine::StderrLogSink logToStderr;
    Engine::Log::AddSink(logToStderr);
    if (!runHeadless) {
        std::cout << "Caseroll has no window yet: running the headless game (--headless).\n";
    }
    int status = RunHeadless(*folder, headless, std::cout);
    Engine::Log::RemoveSink(logToStderr);
    return status;
}
