/*
 * Checks how script text becomes commands or an error with its line, and how the command line and
 * the headless run take a script and an output size. A parse result holds either a script or an
 * error, and the tests look at which one is there before they read it. The headless tests hand in
 * string streams and compare the exit status and the exact text; they use a content folder that
 * does not exist, so no game gets past its start.
 */
#include "app/Script.h"

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "engine/platform/Platform.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Kind = ScriptCommandKind;

// For lines that must parse to a single command. Anything else is recorded as a failure and a
// default command is returned, so the caller's checks go on instead of reading from an empty list.
ScriptCommand ParseOne(const std::string& line) {
    ParsedScript parsed = ParseScript(line);
    EXPECT_FALSE(parsed.error) << line << ": " << parsed.error->message;
    if (!parsed.script || parsed.script->commands.size() != 1) {
        ADD_FAILURE() << line << ": not exactly one command";
        return {};
    }
    return parsed.script->commands.front();
}

// All three fields are compared for each line, so a field the command does not use must stay
// empty: `frames 10` leaves both name and text blank.
TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    struct Case {
        std::string line;
        Kind kind;
        std::string name;
        std::string text;
    };
    // Bare text keeps its inner spaces but loses those at its ends; quotes keep both. A # starts a
    // comment only where a word could begin, so UC#5 stays whole. For expect-text a bare name ends
    // at the first space, and a longer one needs quotes. Commands that end in true, false or a
    // number take that last word off first and leave the rest as the name: `expect-active Case
    // UI_Prefab true` gives "Case UI_Prefab".
    for (const Case& c : std::vector<Case>{
             {"click LoadCasesUI", Kind::Click, "LoadCasesUI", ""},
             {"  click ChangeUI(0)   # back to the main menu", Kind::Click, "ChangeUI(0)", ""},
             // A name with spaces, bare (as it stands in the line) or quoted.
             {"click CaseList/Starter  Crate", Kind::Click, "CaseList/Starter  Crate", ""},
             {"click \"Case UI_Prefab\"", Kind::Click, "Case UI_Prefab", ""},
             {"expect-text es_WorthText UC500", Kind::ExpectText, "es_WorthText", "UC500"},
             {"expect-text Title Open   the case  ", Kind::ExpectText, "Title", "Open   the case"},
             {"expect-text \"Case Name\" Starter", Kind::ExpectText, "Case Name", "Starter"},
             {"expect-text Title \"\"", Kind::ExpectText, "Title", ""},
             {"expect-text Title \"  Item #3 \"", Kind::ExpectText, "Title", "  Item #3 "},
             {"expect-text Title UC#5 # a hash inside a word is text", Kind::ExpectText, "Title",
              "UC#5"},
             {R"(expect-text Title "say \"hi\" \\ ok")", Kind::ExpectText, "Title",
              R"(say "hi" \ ok)"},
             {"expect-active Case UI_Prefab true", Kind::ExpectActive, "Case UI_Prefab", ""},
             {"expect-interactable \"ic_OpenButton\" false", Kind::ExpectInteractable,
              "ic_OpenButton", ""},
             {"screenshot shots/main menu.png", Kind::Screenshot, "shots/main menu.png", ""},
             {"frames 10\r", Kind::Frames, "", ""},
             {"slide musicSlider 0.4", Kind::Slide, "musicSlider", ""},
             {"slide Volume Row/Music 1", Kind::Slide, "Volume Row/Music", ""},
             {"scroll OtherSettingsTab 1", Kind::Scroll, "OtherSettingsTab", ""},
         }) {
        SCOPED_TRACE(c.line);
        ScriptCommand command = ParseOne(c.line);
        EXPECT_EQ(command.kind, c.kind);
        EXPECT_EQ(command.name, c.name);
        EXPECT_EQ(command.text, c.text);
    }
    // The number lands in a different field by command: `seconds` for wait, `count` for whole
    // numbers such as frames, screens and saves, and `value` for slide.
    EXPECT_EQ(ParseOne("wait 1.5").seconds, 1.5);
    EXPECT_EQ(ParseOne("wait 0").seconds, 0);
    EXPECT_EQ(ParseOne("frames 600").count, 600);
    EXPECT_EQ(ParseOne("expect-screen 10").count, 10);
    EXPECT_EQ(ParseOne("expect-saves 2").kind, ScriptCommandKind::ExpectSaves);
    EXPECT_EQ(ParseOne("expect-saves 2").count, 2);
    EXPECT_EQ(ParseOne("expect-drawn 0").kind, ScriptCommandKind::ExpectDrawn);
    EXPECT_EQ(ParseOne("expect-drawn 12").count, 12);
    // "all" is stored in the same field as a number, as the constant `everyFrame`; the runner
    // works out the real number later.
    EXPECT_EQ(ParseOne("expect-drawn all").count, everyFrame);
    EXPECT_TRUE(ParseOne("expect-active X true").flag);
    EXPECT_FALSE(ParseOne("expect-active X false").flag);
    EXPECT_EQ(ParseOne("expect-quit true").kind, ScriptCommandKind::ExpectQuit);
    EXPECT_TRUE(ParseOne("expect-quit true").flag);
    EXPECT_FALSE(ParseOne("expect-quit false").flag);
    // The address goes into `name`, with its ?, = and & unchanged.
    EXPECT_EQ(ParseOne("expect-opened https://caseroll.example/a?b=1&c").name,
              "https://caseroll.example/a?b=1&c");
    EXPECT_EQ(ParseOne("expect-reel-at-rest").kind, ScriptCommandKind::ExpectReelAtRest);
    EXPECT_EQ(ParseOne("expect-controls-inside").kind, ScriptCommandKind::ExpectControlsInside);
    EXPECT_EQ(ParseOne("key Escape").key, Engine::Key::Escape);
    // A second spelling of the same key, so both lines give Escape.
    EXPECT_EQ(ParseOne("key back").key, Engine::Key::Escape);
    EXPECT_EQ(ParseOne("key Shift+Tab").key, Engine::Key::ShiftTab);
    EXPECT_EQ(ParseOne("expect-focus c_Layout/Starter Crate").name, "c_Layout/Starter Crate");
    // Kept as written, offset included, in `text`.
    EXPECT_EQ(ParseOne("clock 2027-01-01T00:00:01-05:00").text, "2027-01-01T00:00:01-05:00");
    EXPECT_EQ(ParseOne("expect-uncovered Header/Wallet Chip").name, "Header/Wallet Chip");
    // Compared exactly with a double literal: a value that had passed through a float would not
    // equal 0.4.
    EXPECT_EQ(ParseOne("slide musicSlider 0.4").value, 0.4);
    // A minus sign is accepted here, since a slider's range may lie below zero; whether the value
    // fits a given slider is decided when the script runs.
    EXPECT_EQ(ParseOne("slide \"Pan Slider\" -0.75").value, -0.75);
}

TEST(ScriptParser, KeepsTheLineOfEveryCommandAndSkipsCommentsAndBlankLines) {
    ParsedScript parsed = ParseScript("# a fresh game\n"
                                      "\n"
                                      "expect-screen 0\r\n"
                                      "   \t\n"
                                      "click LoadCasesUI # opens the store\n"
                                      "expect-screen 1");
    ASSERT_TRUE(parsed.script);
    ASSERT_EQ(parsed.script->commands.size(), 3u);
    EXPECT_EQ(parsed.script->commands[0].line, 3);
    EXPECT_EQ(parsed.script->commands[1].line, 5);
    EXPECT_EQ(parsed.script->commands[1].name, "LoadCasesUI");
    EXPECT_EQ(parsed.script->commands[2].line, 6);
    EXPECT_EQ(parsed.script->commands[2].count, 1);
}

// Nothing to do is a valid script and not an error, whether the text is empty, blank or all
// comment.
TEST(ScriptParser, AnEmptyScriptHasNoCommands) {
    for (const char* text : {"", "\n\n", "# only a comment"}) {
        ParsedScript parsed = ParseScript(text);
        ASSERT_TRUE(parsed.script) << text;
        EXPECT_TRUE(parsed.script->commands.empty()) << text;
    }
}

// A single bad line refuses the whole text: the good lines around it give no partial script.
TEST(ScriptParser, RefusesABadLineWithItsNumberAndTheReason) {
    struct Case {
        std::string line;
        std::string reason;
    };
    // Numbers are plain decimals: an exponent, "nan" and values past the limits are refused.
    // Quotes turn a word into text, so "true", "all" and "0.4" in quotes no longer count as a
    // flag, a keyword or a number. `expect-active true` fails because its only word is the flag
    // and no name is left. The last entry passes its length, 18, because a string built from the
    // bare literal would end at the NUL and lose the part being tested.
    for (const Case& c : std::vector<Case>{
             {"clik LoadCasesUI",
              "unknown command \"clik\" (commands: click, key, wait, frames, expect-screen, "
              "expect-text, expect-active, expect-interactable, expect-reel-at-rest, "
              "expect-controls-inside, expect-saves, expect-drawn, expect-quit, screenshot, slide, "
              "scroll, expect-focus, clock, expect-opened, expect-uncovered)"},
             {"\"click\" LoadCasesUI", "unknown command"},
             {"expect-opened", "needs the address"},
             {"expect-opened mailto:a b", "and nothing after it"},
             {"click", "needs the name"},
             {"click \"\"", "the name is empty"},
             {"click /Starter", "CONTAINER/TEXT needs both"},
             {"click CaseList/", "CONTAINER/TEXT needs both"},
             {"click \"Case UI_Prefab", "not closed"},
             {"click \"Case\"UI", "closing quote must be followed by a space"},
             {R"(click "a\n")", "backslash"},
             {"click \"Case\" UI", "quoted argument must stand alone"},
             {"clock", "clock needs a local time"},
             {"clock 2026-12-31", "like 2026-12-31T21:45:07+01:00), got \"2026-12-31\""},
             {"clock 2026-12-31T21:45:07Z", "got \"2026-12-31T21:45:07Z\""},
             {"clock 2026-12-31T21:45:07+01:00 now", "nothing after it"},
             {"key", "needs a key name"},
             {"key F1", "unknown key \"F1\""},
             {"expect-focus", "expect-focus needs the name of an object"},
             {"key Escape Escape", "nothing after it"},
             {"wait", "needs a number of seconds"},
             {"wait soon", "got \"soon\""},
             {"wait -1", "got \"-1\""},
             {"wait 1e3", "got \"1e3\""},
             {"wait nan", "got \"nan\""},
             {"wait 3601", "got \"3601\""},
             {"frames 1.5", "whole number"},
             {"expect-drawn", "needs a number of frames or all"},
             {"expect-drawn \"all\"", "or all, got \"all\""},
             {"expect-drawn -1", "or all, got \"-1\""},
             {"frames 1000001", "whole number"},
             {"frames -2", "whole number"},
             {"expect-screen", "needs a screen index"},
             {"expect-screen 1 2", "nothing after it"},
             {"expect-screen main", "whole number"},
             {"expect-saves", "needs a number of saves"},
             {"expect-saves -1", "whole number"},
             {"expect-saves 1 2", "nothing after it"},
             {"expect-quit", "needs true or false"},
             {"expect-quit yes", "needs true or false, got \"yes\""},
             {"expect-quit true false", "nothing after it"},
             {"expect-reel-at-rest now", "takes nothing after it"},
             {"expect-controls-inside now", "takes nothing after it"},
             {"expect-text es_WorthText", "needs the text"},
             {"expect-text", "needs the name"},
             {"expect-active ic_OpenButton maybe", "true or false"},
             {"expect-active true", "true or false"},
             {"expect-interactable ic_OpenButton \"true\"", "true or false"},
             {"screenshot", "needs a file name"},
             {"slide", "needs the name of a slider and then a number"},
             {"scroll OtherSettingsTab", "needs the name of a scroll view and then a number"},
             {"scroll OtherSettingsTab 1.5", "takes a number from 0 (the top) to 1 (the end)"},
             {"slide musicSlider", "needs the name of a slider and then a number"},
             {"slide 0.4", "needs the name of a slider and then a number"},
             {"slide musicSlider loud", "needs the name of a slider and then a number"},
             {"slide musicSlider 1e3", "then a number"},
             {"slide musicSlider nan", "then a number"},
             {"slide musicSlider \"0.4\"", "then a number"},
             {"slide /Music 0.4", "CONTAINER/TEXT needs both"},
             {std::string("click Load\0CasesUI", 18), "NUL"},
         }) {
        SCOPED_TRACE(c.line);
        ParsedScript parsed = ParseScript("# first\nframes 1\n" + c.line + "\nframes 1\n");
        EXPECT_FALSE(parsed.script);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(parsed.error->line, 3);
        EXPECT_NE(parsed.error->message.find(c.reason), std::string::npos) << parsed.error->message;
    }
}

TEST(HeadlessRun, AScriptThatDoesNotParseFailsBeforeTheGameStarts) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / "caseroll-bad-script.txt";
    {
        // The inner block closes the stream at its end, so the text is on disk before RunHeadless
        // opens the file.
        std::ofstream out(script);
        out << "frames 1\nexpect-screen first\n";
    }
    HeadlessOptions options;
    options.script = script;
    std::ostringstream out;
    std::ostringstream errors;
    // The content folder does not exist: the game would fail to start if it got that far.
    EXPECT_EQ(RunHeadless("/no/such/content", options, Engine::Platform{}, out, errors), 1);
    // The script's path, then the line and the reason. Nothing about the missing content folder
    // appears, which shows that the script is parsed first.
    EXPECT_EQ(errors.str(), script.string() +
                                ":2: expect-screen needs a whole number of 0 or more, got "
                                "\"first\"\n");
    EXPECT_EQ(out.str(), "");
    // Reached even when a check above fails, since EXPECT does not leave the test.
    std::filesystem::remove(script);
}

TEST(HeadlessRun, ReadsTheOutputSize) {
    struct Case {
        const char* text;
        bool valid;
        int width;
        int height;
    };
    // The table holds the limits from both sides: 16 and 7680 are accepted, 15 and 7681 refused.
    // The x must be lower case, with a number on either side and nothing before or after.
    for (const Case& c :
         {Case{"1280x720", true, 1280, 720}, Case{"720x1280", true, 720, 1280},
          Case{"16x7680", true, 16, 7680}, Case{"15x100", false, 0, 0},
          Case{"100x7681", false, 0, 0}, Case{"1280", false, 0, 0}, Case{"x720", false, 0, 0},
          Case{"1280x", false, 0, 0}, Case{"1280x720x2", false, 0, 0},
          Case{" 1280x720", false, 0, 0}, Case{"1280X720", false, 0, 0}}) {
        // -1 is no valid size, so it shows whether a refused text left both numbers untouched; for
        // these cases the checks expect -1 again.
        int width = -1;
        int height = -1;
        EXPECT_EQ(ParseOutputSize(c.text, width, height), c.valid) << c.text;
        EXPECT_EQ(width, c.valid ? c.width : -1) << c.text;
        EXPECT_EQ(height, c.valid ? c.height : -1) << c.text;
    }
}

} // namespace

namespace {

// Puts the program's name in front, where a real argument list has it, so tests write only the
// options. The list is taken by value and can be changed freely.
ParsedCommandLine ParseArguments(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "caseroll");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(HeadlessCommandLine, TakesTheScriptAndTheOutputSize) {
    // The macro must be a string literal, because it is joined to the text after it at compile
    // time. The file has to exist: a missing script is refused, as the next test shows.
    const char* script = CASEROLL_TEST_DATA_DIR "/../e2e/new-player.script";
    ParsedCommandLine parsed =
        ParseArguments({"--headless", "--script", script, "--size", "720x1280"});
    ASSERT_TRUE(parsed.options) << parsed.errorOutput;
    EXPECT_EQ(parsed.options->headlessOptions.script, std::filesystem::path(script));
    EXPECT_EQ(parsed.options->headlessOptions.width, 720);
    EXPECT_EQ(parsed.options->headlessOptions.height, 1280);
    EXPECT_FALSE(parsed.options->headlessOptions.frames);

    // Without a size the output is 1280x720, and without --script that option stays unset.
    ParsedCommandLine plain = ParseArguments({"--headless"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->headlessOptions.width, 1280);
    EXPECT_EQ(plain.options->headlessOptions.height, 720);
    EXPECT_FALSE(plain.options->headlessOptions.script);
}

TEST(HeadlessCommandLine, RefusesAMissingScriptABadSizeAndAScriptWithoutHeadless) {
    const char* script = CASEROLL_TEST_DATA_DIR "/../e2e/new-player.script";
    struct Case {
        std::vector<const char*> arguments;
        const char* mentions;
    };
    // 10x10 is well formed but below the smallest side of 16. The last case uses a script that
    // exists, so the refusal can only come from the missing --headless.
    for (const Case& c : {Case{{"--headless", "--script", "/no/such/script"}, "/no/such/script"},
                          Case{{"--headless", "--size", "big"}, "--size"},
                          Case{{"--headless", "--size", "10x10"}, "--size"},
                          Case{{"--script", script}, "--headless"}}) {
        ParsedCommandLine parsed = ParseArguments(c.arguments);
        EXPECT_FALSE(parsed.options) << c.mentions;
        EXPECT_NE(parsed.exitCode, 0) << c.mentions;
        // The message has to name the option or file at fault, and `mentions` also labels the case
        // when a check fails.
        EXPECT_NE(parsed.errorOutput.find(c.mentions), std::string::npos) << parsed.errorOutput;
    }
}

} // namespace

// With no script to parse, the run goes on to load the game's content and fails there. The failure
// comes back as status 1 with a message that starts with the program's name, where a script error
// starts with the file and line; nothing is thrown at the caller and normal output stays empty.
TEST(HeadlessRun, AFailureOfTheGameIsAFailedRunWithItsMessage) {
    HeadlessOptions options;
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunHeadless("/no/such/content", options, Engine::Platform{}, out, errors), 1);
    EXPECT_EQ(errors.str(), "caseroll: /no/such/content/catalog.json: cannot be opened\n");
    EXPECT_EQ(out.str(), "");
}
