// The command line read into options: what to run and with what; RunCommandLine.cpp runs it.
#include "app/CommandLine.h"

#include "engine/app/PlatformKind.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <vector>

namespace {

// A whole number from `least` to `most`, digits only; throws a validation error naming `option`.
std::uint64_t ParseWholeNumber(const std::string& option, const std::string& text,
                               std::uint64_t least, std::uint64_t most) {
    // Stays 0 when nothing can be read, so the test below looks at the status as well as the
    // value.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no sign for an unsigned type, so " 5", "+5" and "-1"
    // fail. "12x" reads 12 but stops before the end, and a number too big for 64 bits sets the
    // status. What remains is held to the range: 2147483648 reads well but is over the limit of
    // --frames.
    if (text.empty() || failure != std::errc() || stop != end || value < least || value > most) {
        throw CLI::ValidationError(option, "expected a whole number from " + std::to_string(least) +
                                               " to " + std::to_string(most) + ", got \"" + text +
                                               "\"");
    }
    return value;
}

} // namespace

bool ParseOutputSize(std::string_view text, int& width, int& height) {
    // The first lower-case x splits the text. "720x1280x2" leaves "1280x2" as the height, which
    // stops at its own x and is refused.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) {
        return false;
    }
    // An int takes a minus sign, so "-720" reads well and is refused by the lower bound. The empty
    // test catches a missing side, as in "720x".
    auto number = [](std::string_view digits, int& value) {
        const char* end = digits.data() + digits.size();
        auto [stop, status] = std::from_chars(digits.data(), end, value);
        return !digits.empty() && status == std::errc() && stop == end && value >= 16 &&
               value <= 7680;
    };
    // Both sides go into locals first: "720x9" reads 720 before the height fails, and the caller's
    // width must not change by then.
    int w = 0;
    int h = 0;
    if (!number(text.substr(0, cross), w) || !number(text.substr(cross + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// Options are bound to variables by reference, so app.parse fills them as it goes; the command is
// worked out afterwards from the subcommand that was parsed. A refused argument, help and the
// version all leave by exception, and then the result holds text and an exit code but no options.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Caseroll: open cases, keep or sell what you win."};
    app.set_version_flag("--version", "Caseroll 0.1");

    // The option bindings and the lambdas below refer to this object, so it has to stay in place
    // until parsing is over.
    CommandLineOptions options;
    app.add_option("--content", options.contentFolder, "Read the game's content from DIR")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    app.add_option("--culture", options.culture,
                   "Culture for text order and numbers, e.g. de-DE (default: from LC_ALL, "
                   "LC_COLLATE, LANG)")
        ->option_text("NAME");
    app.add_option("--language", options.language,
                   "Language of the game's texts for this run, e.g. de or pt-BR (default: the "
                   "one chosen in the settings, else the culture's, else English)")
        ->option_text("NAME");
    app.add_flag("--headless", options.headless,
                 "Run the game without a window, in fixed 1/60 s steps");
    HeadlessOptions& headless = options.headlessOptions;
    // Taken as text so that ParseWholeNumber judges it; its upper bound is what makes the cast to
    // int lossless.
    app.add_option_function<std::string>(
           "--frames",
           [&headless](const std::string& text) {
               headless.frames = static_cast<int>(ParseWholeNumber("--frames", text, 0, INT32_MAX));
           },
           "Frames a headless run lasts, 0 to 2147483647")
        ->option_text("N");
    app.add_option_function<std::string>(
           "--seed",
           [&headless](const std::string& text) {
               headless.seed =
                   static_cast<std::uint32_t>(ParseWholeNumber("--seed", text, 0, UINT32_MAX));
           },
           "Seed of a headless run's random source, 0 to 4294967295")
        ->option_text("N");
    app.add_option("--data-dir", options.dataFolder,
                   "Keep the player's data (the save file) in DIR instead of the usual folder")
        ->option_text("DIR");
    // Read as a name: the kind's number is not a platform.
    std::vector<std::string> platforms;
    for (Engine::PlatformKind kind : Engine::platformKinds) {
        platforms.emplace_back(Engine::PlatformKindName(kind));
    }
    // Starts as the name of the default kind, so a run without --platform is turned back into that
    // same kind after parsing.
    std::string platform(Engine::PlatformKindName(options.platform));
    app.add_option("--platform", platform,
                   "The platform the game is told it runs on (default: desktop)")
        ->option_text("mobile|console|web|desktop|editor")
        ->check(CLI::IsMember(platforms, CLI::ignore_case));
    // The library looks up the name given to needs() at once, so --headless must be added before
    // this option. A script without --headless is then a parse error.
    app.add_option("--script", options.headlessOptions.script,
                   "Run the script FILE in a headless run (its language: docs/scripts.md)")
        ->option_text("FILE")
        ->check(CLI::ExistingFile)
        ->needs("--headless");
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& size) {
               if (!ParseOutputSize(size, options.headlessOptions.width,
                                    options.headlessOptions.height)) {
                   throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT from 16x16 to "
                                                        "7680x7680, got " +
                                                            size);
               }
           },
           "Size of a headless run's offscreen output, e.g. 720x1280 (default 1280x720)")
        ->option_text("WxH");

    CLI::App* save = app.add_subcommand("save", "Look at or write the save file");
    // Exactly one of show and import must follow, so `save` alone is refused.
    save->require_subcommand(1);
    // Hands an option the subcommand does not know to its parent. Both levels need it for `save
    // show --data-dir DIR` to reach the main options.
    save->fallthrough();
    CLI::App* show = save->add_subcommand("show", "Print the save as JSON");
    show->fallthrough();
    show->add_option("FILE", options.saveFile, "The save file (default: the player's)");
    // Positional arguments are filled in the order they are added, so the JSON document comes
    // first and the save file second.
    CLI::App* import = save->add_subcommand("import", "Write a JSON document as the save");
    import->fallthrough();
    import->add_option("JSON", options.jsonFile, "The document, as `save show` prints it")
        ->required();
    import->add_option("FILE", options.saveFile, "The save file to write (default: the player's)");

    CLI::App* odds = app.add_subcommand(
        "odds", "Print every case's cost and the chance and worth of each of its skins");
    odds->fallthrough();
    // The odds, simulate and stats commands share this one field, which works because a run takes
    // one command at most.
    odds->add_flag("--json", options.json, "Print JSON for other tools instead of a table");
    CLI::App* simulate = app.add_subcommand(
        "simulate", "Open a case N times with the game's own draw and count every skin");
    simulate->fallthrough();
    SimulateOptions& simulation = options.simulateOptions;
    simulate->add_option("--case", simulation.caseName, "The case's name, exactly as listed")
        ->option_text("NAME")
        ->required();
    simulate
        ->add_option_function<std::string>(
            "--openings",
            [&simulation](const std::string& text) {
                simulation.openings = ParseWholeNumber("--openings", text, 1, maxSimulatedOpenings);
            },
            "How many openings to draw, 1 to 1000000000")
        ->option_text("N")
        ->required();
    // Separate from the main --seed: after `simulate` the value lands in the simulation's options.
    // The pointer is kept to ask after parsing whether this one was given.
    CLI::Option* simulateSeed =
        simulate
            ->add_option_function<std::string>(
                "--seed",
                [&simulation](const std::string& text) {
                    simulation.seed =
                        static_cast<std::uint32_t>(ParseWholeNumber("--seed", text, 0, UINT32_MAX));
                },
                "Seed of the random source, 0 to 4294967295 (default: a fresh one, printed)")
            ->option_text("S");
    simulate->add_flag("--json", options.json, "Print JSON for other tools instead of a table");
    CLI::App* stats = app.add_subcommand(
        "stats", "Print the statistics: openings, UC spent and won, sales, the last drops");
    stats->fallthrough();
    // Kept so that --csv can exclude it: the drop log is printed either as JSON or as CSV, not
    // both.
    CLI::Option* statsJson =
        stats->add_flag("--json", options.json, "Print stats.json (or the drop log) as kept");
    stats->add_flag("--log", options.log, "Print the whole drop log, oldest first");
    stats->add_flag("--csv", options.csv, "Print the drop log as CSV")
        ->needs("--log")
        ->excludes(statsJson);
    // One command a run: `odds simulate …` is a mistake, not two commands.
    app.require_subcommand(0, 1);

    ParsedCommandLine parsed;
    try {
        // Help, the version and the validation errors thrown in the lambdas above all come out of
        // this call as a ParseError.
        app.parse(argc, argv);
        options.platform = Engine::ParsePlatformKind(platform).value_or(options.platform);
        // With no subcommand none of these branches is taken and the command stays Play. `save`
        // needs no branch of its own, since it cannot be parsed without show or import.
        if (show->parsed()) {
            options.command = Command::SaveShow;
        } else if (import->parsed()) {
            options.command = Command::SaveImport;
        } else if (odds->parsed()) {
            options.command = Command::Odds;
        } else if (stats->parsed()) {
            options.command = Command::Stats;
        } else if (simulate->parsed()) {
            options.command = Command::Simulate;
            // `caseroll --seed S simulate …` means the same seed.
            if (simulateSeed->count() == 0 && app.count("--seed") > 0) {
                simulation.seed = options.headlessOptions.seed;
            }
        }
        // Set last, so the options are present only when everything above succeeded.
        parsed.options = std::move(options);
    } catch (const CLI::ParseError& error) {
        // The text is collected rather than printed, so the caller decides where it goes.
        std::ostringstream out;
        std::ostringstream err;
        // Help and the version are not errors; every refused argument exits 1, as
        // docs/command-line.md says, whatever code the argument library gives it.
        parsed.exitCode = app.exit(error, out, err) == 0 ? 0 : 1;
        parsed.output = out.str();
        parsed.errorOutput = err.str();
    }
    return parsed;
}
