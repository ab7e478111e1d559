// What the command line asks for, run: the game (in a window or headless) or one of the tools.
#include "app/CommandLine.h"

#include "app/ContentFolder.h"
#include "app/OneCopy.h"
#include "app/SaveCommands.h"
#include "app/StatsCommands.h"
#include "app/WindowedRun.h"
#include "engine/app/Application.h"
#include "engine/backend/sdl/SdlApplication.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/scene/GameScene.h"
#include "game/stats/StatsManager.h"

#include <iostream>
#include <unistd.h>

namespace {

// Passes the search's result through and prints the reason when it is empty, so a caller only has
// to return 1.
std::optional<std::filesystem::path> ContentFolderOrSayWhy(const CommandLineOptions& options) {
    std::optional<std::filesystem::path> folder = FindContentFolder(options.contentFolder);
    if (!folder) {
        std::cerr << "caseroll: the game's content folder (with catalog.json) was not found; "
                     "give it with --content DIR\n";
    }
    return folder;
}

} // namespace

// Sets up one `platform` step by step and leaves at the first command that matches. The order
// carries meaning: odds and simulate return before a data folder is chosen, the save and stats
// commands before the content folder is needed, and what falls through to the end is the game
// itself.
int RunCommandLine(int argc, const char* const* argv) {
    ParsedCommandLine parsed = ParseCommandLine(argc, argv);
    // Printed before the options are looked at, because text can come with or without them.
    std::cout << parsed.output;
    std::cerr << parsed.errorOutput;
    // No options means that parsing has already settled the run, so its exit code is the
    // program's.
    if (!parsed.options) {
        return parsed.exitCode;
    }
    const CommandLineOptions& options = *parsed.options;
    Engine::Platform platform;
    platform.data = Engine::PersistentData(gameName);
    if (options.culture) {
        platform.culture = Engine::Text::Culture(*options.culture);
    }
    if (options.language) {
        platform.texts.Choose(*options.language);
    }
    if (options.command == Command::Odds || options.command == Command::Simulate) {
        // Only the content is read: no data folder is looked for or made.
        std::optional<std::filesystem::path> folder = ContentFolderOrSayWhy(options);
        if (!folder) {
            return 1;
        }
        if (options.command == Command::Odds) {
            return ShowOdds(*folder, platform.culture, options.json, std::cout, std::cerr);
        }
        // The bar redraws its line in place, which only suits a terminal: with stderr sent to a
        // file or a pipe, `progress` is null.
        return SimulateOpenings(*folder, options.simulateOptions, platform.culture, options.json,
                                std::cout, std::cerr, isatty(STDERR_FILENO) ? &std::cerr : nullptr);
    }
    // A folder given by the user wins over the preference folder. When neither is there, SetFolder
    // is not called, and the uses of Folder() below catch what it throws.
    if (options.dataFolder) {
        platform.data.SetFolder(*options.dataFolder);
    } else if (auto folder = Engine::Sdl::PreferenceFolder(gameName, platform.log)) {
        platform.data.SetFolder(*folder);
    }
    if (options.command == Command::SaveShow || options.command == Command::SaveImport) {
        std::filesystem::path saveFile;
        try {
            saveFile = options.saveFile.value_or(platform.data.Folder() / "save.dat");
        } catch (const std::exception& error) {
            std::cerr << "caseroll: " << error.what() << "\n";
            return 1;
        }
        // Showing only reads, so it returns before the lock that an import needs.
        if (options.command == Command::SaveShow) {
            return ShowSave(saveFile, std::cout, std::cerr);
        }
        // A bare file name has an empty parent path, and the lock needs a real folder: `save.dat`
        // locks `.`, while `old/save.dat` locks `old`.
        const std::filesystem::path folder =
            saveFile.has_parent_path() ? saveFile.parent_path() : std::filesystem::path(".");
        // Lives to the end of this block, so the lock is still held while ImportSave writes.
        std::optional<Engine::FolderLock> lock;
        if (!LockDataFolder(folder, false, std::cerr, lock)) {
            return 1;
        }
        return ImportSave(options.jsonFile, saveFile, std::cout, std::cerr);
    }
    if (options.command == Command::Stats) {
        try {
            if (options.log) {
                // When both flags are set, csv wins over json.
                const LogFormat format = options.csv    ? LogFormat::csv
                                         : options.json ? LogFormat::jsonLines
                                                        : LogFormat::table;
                return ShowDropLog(platform.data.Folder() / StatsManager::logFileName,
                                   platform.culture, format, std::cout, std::cerr);
            }
            return ShowStats(platform.data.Folder() / StatsManager::fileName, platform.culture,
                             options.json, std::cout, std::cerr);
        } catch (const std::exception& error) {
            std::cerr << "caseroll: " << error.what() << "\n";
            return 1;
        }
    }
    std::optional<std::filesystem::path> folder = ContentFolderOrSayWhy(options);
    if (!folder) {
        return 1;
    }
    // Held until the run ends. Without a data folder the game plays from memory and says so
    // itself: there is nothing to keep another copy out of.
    std::optional<Engine::FolderLock> lock;
    std::optional<std::filesystem::path> dataFolder;
    try {
        // A throw leaves `dataFolder` empty, which skips the lock below and lets the run go on.
        dataFolder = platform.data.Folder();
    } catch (const std::exception&) {
    }
    // A windowed run also gets the message box; a headless one has only stderr.
    if (dataFolder && !LockDataFolder(*dataFolder, !options.headless, std::cerr, lock)) {
        return 1;
    }
    Engine::StderrLogSink logToStderr;
    // A copy of the platform's log, which the run takes: the sink leaves it before it goes.
    Engine::Log log = platform.log;
    // Must come before either run, so that messages logged from its start reach stderr.
    log.AddSink(logToStderr);
    int status = 0;
    if (options.headless) {
        auto application = std::make_shared<Engine::NullApplication>();
        // Set before the pointer goes into `platform`, which is moved into the run two lines on
        // and must not be used after that.
        application->platform = options.platform;
        platform.application = application;
        status = RunHeadless(*folder, options.headlessOptions, std::move(platform), std::cout);
    } else {
        status = RunWindowed(*folder, WindowedOptions{.platform = options.platform},
                             std::move(platform), std::cerr);
    }
    // `logToStderr` is a local that dies when this function returns, so the log must let go of it
    // first.
    log.RemoveSink(logToStderr);
    return status;
}
