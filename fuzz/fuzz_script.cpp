// The script parser must answer any text with commands or an error naming a line, and every
// command it accepts must carry arguments in their documented ranges.
#include "app/Script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Feeds the input to ParseScript as text and checks the result, aborting on a broken promise so
// that the fuzzer records the input as a crash. An error ends the run early; otherwise the
// commands are checked in order, first their line numbers and then the fields their kind uses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ParsedScript parsed = ParseScript(text);
    // Equal flags mean that both a script and an error came back, or neither.
    if (parsed.script.has_value() == parsed.error.has_value()) {
        std::abort();
    }
    if (parsed.error) {
        if (parsed.error->line < 1 || parsed.error->message.empty()) {
            std::abort();
        }
        return 0;
    }
    int previousLine = 0;
    for (const ScriptCommand& command : parsed.script->commands) {
        // Starting from 0, this demands lines from 1 up in strictly rising order, so two commands
        // cannot share a line.
        if (command.line <= previousLine) {
            std::abort();
        }
        previousLine = command.line;
        switch (command.kind) {
        case ScriptCommandKind::Slide:
            if (command.name.empty() || !std::isfinite(command.value)) {
                std::abort();
            }
            break;
        case ScriptCommandKind::Click:
        case ScriptCommandKind::Screenshot:
        case ScriptCommandKind::ExpectText:
        case ScriptCommandKind::ExpectActive:
        case ScriptCommandKind::ExpectInteractable:
            if (command.name.empty()) {
                std::abort();
            }
            break;
        case ScriptCommandKind::Wait:
            // NaN would pass both range comparisons, since each is false for it, so finiteness
            // needs its own test.
            if (!std::isfinite(command.seconds) || command.seconds < 0 ||
                command.seconds > maximumScriptWait) {
                std::abort();
            }
            break;
        case ScriptCommandKind::Frames:
            if (command.count < 0 || command.count > maximumScriptFrames) {
                std::abort();
            }
            break;
        case ScriptCommandKind::ExpectScreen:
        case ScriptCommandKind::ExpectSaves:
            if (command.count < 0) {
                std::abort();
            }
            break;
        case ScriptCommandKind::Key:
        case ScriptCommandKind::ExpectReelAtRest:
            break;
        }
    }
    return 0;
}
