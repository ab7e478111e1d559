#pragma once

#include "engine/app/Input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A script of a headless run: one command a line, `#` starts a comment. docs/scripts.md
// gives the language.
enum class ScriptCommandKind {
    Click,                // click NAME
    Key,                  // key NAME
    Wait,                 // wait SECONDS
    Frames,               // frames N
    ExpectScreen,         // expect-screen N
    ExpectText,           // expect-text NAME TEXT
    ExpectActive,         // expect-active NAME true|false
    ExpectInteractable,   // expect-interactable NAME true|false
    ExpectReelAtRest,     // expect-reel-at-rest
    ExpectControlsInside, // expect-controls-inside
    Screenshot,           // screenshot FILE
    Slide,                // slide NAME VALUE
    Scroll,               // scroll NAME VALUE
    ExpectSaves,          // expect-saves N
    ExpectDrawn,          // expect-drawn N
    ExpectQuit,           // expect-quit true|false
    ExpectFocus,          // expect-focus NAME
    Clock,                // clock TIME
    ExpectOpened,         // expect-opened ADDRESS
    ExpectUncovered,      // expect-uncovered NAME
};

struct ScriptCommand {
    ScriptCommandKind kind = ScriptCommandKind::Frames;
    // 1-based line of the script the command is on.
    int line = 0;
    // click, slide, expect-*: the object (NAME or CONTAINER/TEXT); screenshot: the file;
    // expect-opened: the address.
    std::string name;
    // expect-text: the whole text the label must show; clock: the local time.
    std::string text;
    Engine::Key key = Engine::Key::Escape;
    // wait: seconds of game time.
    double seconds = 0;
    // slide: the value to set.
    double value = 0;
    // frames: how many; expect-screen: the screen's index; expect-saves: how many writes;
    // expect-drawn: how many frames drew, or everyFrame.
    long count = 0;
    // expect-active, expect-interactable: what is expected.
    bool flag = false;
};

// expect-drawn all: every frame the command before it ran.
inline constexpr long everyFrame = -1;

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptCommand> commands;
};

struct ParsedScript {
    std::optional<Script> script;
    // Set when the text is not a script; the first problem found.
    std::optional<ScriptError> error;
};

// Reads a script; any line that is not a command makes the whole script fail.
ParsedScript ParseScript(std::string_view text);

// A name or text as messages about scripts show it: in double quotes.
inline std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

// The command's keyword as written in scripts ("expect-text").
std::string_view CommandKeyword(ScriptCommandKind kind);

// The most a `frames` or `wait` command may ask for, so that a mistyped number fails at once
// instead of running for hours.
inline constexpr long maximumScriptFrames = 1'000'000;
inline constexpr double maximumScriptWait = 3600;
