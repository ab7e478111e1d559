/*
 * Turns the text of a script into a list of typed commands, or into the first problem with its
 * line number. ParseScript cuts the text into lines, Tokenize cuts a line into words and quoted
 * strings, and ParseCommand matches the first word against the keyword table and checks the rest.
 * The helpers that check a line return an optional message, where empty means success. Nothing is
 * run here, and a single bad line discards the commands read before it.
 */
#include "app/Script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// `text` is the content with quotes and escapes already resolved, while `begin` and `end` point
// into the raw line. `quoted` is kept because a quoted word is never taken as a keyword, a flag or
// `all`.
struct Token {
    std::string text;
    bool quoted = false;
    // Where it stands in the line, quotes included.
    std::size_t begin = 0;
    // One past the last character, so `end - begin` is the length in the line.
    std::size_t end = 0;
};

// Line ends need no mention: ParseScript removes the newline and one carriage return before it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Splits a line into words and quoted strings, up to a comment. A `#` starts a comment at the
// start of a word; inside a word ("UC#5") or inside quotes it is text.
std::optional<std::string> Tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) {
            ++i;
        }
        // Success, also for a blank or comment-only line, which leaves `tokens` empty. The `#` is
        // tested only here, where a new word would start, which is what keeps `UC#5` whole.
        if (i == line.size() || line[i] == '#') {
            return std::nullopt;
        }
        Token token;
        token.begin = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // The index moves on with the read, so after the closing quote `i` already stands
                // behind it.
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Handled after the test for a closing quote, so an escaped quote becomes text and
                // does not end the string: `"a\"b"` gives a"b. The end of the line is tested
                // first, since a backslash may be its last character.
                if (c == '\\') {
                    if (i == line.size() || (line[i] != '"' && line[i] != '\\')) {
                        return std::string("inside quotes a backslash must be followed by \" or "
                                           "\\");
                    }
                    c = line[i++];
                }
                token.text += c;
            }
            if (!closed) {
                return std::string("the quote opened in column ") +
                       std::to_string(token.begin + 1) + " is not closed";
            }
            // Refuses text glued to a closing quote. In `"a"b` the index is 3 here, and the
            // message says column 4, as columns count from 1.
            if (i < line.size() && !IsSpace(line[i])) {
                return std::string("a closing quote must be followed by a space or the end of the "
                                   "line (column ") +
                       std::to_string(i + 1) + ")";
            }
        } else {
            // Only a space ends a bare word, so a quote or backslash inside it is ordinary text.
            while (i < line.size() && !IsSpace(line[i])) {
                token.text += line[i++];
            }
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
}

// The argument made of tokens [from, to): one quoted string, or bare words as they stand in the
// line, spaces between them included.
std::optional<std::string> Argument(std::string_view line, const std::vector<Token>& tokens,
                                    std::size_t from, std::size_t to, std::string& error) {
    // No tokens is not an error in itself: `error` stays empty, and the caller words its own
    // message. A misplaced quote below does fill `error`, which is how callers tell the two apart.
    if (from >= to) {
        return std::nullopt;
    }
    // Uses the token's text and not the line, so a quoted argument comes without its quotes and
    // escapes.
    if (to - from == 1) {
        return tokens[from].text;
    }
    // Several words are copied raw from the line, where a quoted one would bring its quote marks
    // and backslashes along.
    for (std::size_t i = from; i < to; ++i) {
        if (tokens[i].quoted) {
            error = "a quoted argument must stand alone: put the whole argument in quotes";
            return std::nullopt;
        }
    }
    // In `click Big  Red` the words stand at 6 to 9 and 11 to 14, so 8 characters from 6 are taken
    // and both spaces survive.
    return std::string(line.substr(tokens[from].begin, tokens[to - 1].end - tokens[from].begin));
}

// NAME, or CONTAINER/TEXT with both parts present.
std::optional<std::string> CheckName(const std::string& name) {
    if (name.empty()) {
        return "the name is empty";
    }
    // Only the first slash is looked at, and it may be neither the first nor the last character:
    // `/OK` and `Panel/` are refused, while `A/B/C` passes.
    std::size_t slash = name.find('/');
    if (slash != std::string::npos && (slash == 0 || slash + 1 == name.size())) {
        return "CONTAINER/TEXT needs both a container and a text, got " + Quote(name);
    }
    return std::nullopt;
}

// Reads a whole number from 0 to `maximum`, both included. The entire word must be used up, so
// `12x` is refused because reading stops at the x, and a number too large for a long is refused
// through `status`.
std::optional<long> ParseCount(const std::string& word, long maximum) {
    long value = 0;
    const char* end = word.data() + word.size();
    auto [stop, status] = std::from_chars(word.data(), end, value);
    if (word.empty() || status != std::errc() || stop != end || value < 0 || value > maximum) {
        return std::nullopt;
    }
    return value;
}

// Reads seconds from 0 to maximumScriptWait, both included. The fixed format takes no exponent:
// `1e3` stops after the 1 and is refused as a word not fully read. The test for a finite value is
// needed because from_chars also accepts `inf` and `nan`.
std::optional<double> ParseSeconds(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, status] = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    if (word.empty() || status != std::errc() || stop != end || !std::isfinite(value) ||
        value < 0 || value > maximumScriptWait) {
        return std::nullopt;
    }
    return value;
}

// A plain decimal number, negative allowed (a slider's range is its own).
std::optional<double> ParseValue(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, status] = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    // The same whole-word and finite tests as for seconds, but no range; a command with limits
    // checks them itself.
    if (word.empty() || status != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Accepts exactly these two spellings; an empty result means neither, which is different from
// false.
std::optional<bool> ParseFlag(const std::string& word) {
    if (word == "true") {
        return true;
    }
    if (word == "false") {
        return false;
    }
    return std::nullopt;
}

// A local time with its offset from UTC, as the platform's clock gives it:
// 2026-12-31T21:45:07+01:00 (the digits' ranges are the clock's own business).
bool IsLocalTime(const std::string& word) {
    constexpr std::string_view shape = "0000-00-00T00:00:00+00:00";
    // Must come first, as the loop indexes `word` by the length of `shape`.
    if (word.size() != shape.size()) {
        return false;
    }
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // In `shape` a 0 stands for any digit and the + for either sign; every other character
        // must match itself. So `-05:00` fits as an offset, but a `Z` does not.
        const bool fits = shape[i] == '0'   ? word[i] >= '0' && word[i] <= '9'
                          : shape[i] == '+' ? word[i] == '+' || word[i] == '-'
                                            : word[i] == shape[i];
        if (!fits) {
            return false;
        }
    }
    return true;
}

// Read in both directions: ParseCommand finds the kind for a word, and CommandKeyword the word for
// a kind. A new command needs a row here, a larger array size and a case in ParseCommand's switch.
// The order of the rows is the order in which the unknown-command message lists them.
constexpr std::array<std::pair<ScriptCommandKind, std::string_view>, 20> keywords{{
    {ScriptCommandKind::Click, "click"},
    {ScriptCommandKind::Key, "key"},
    {ScriptCommandKind::Wait, "wait"},
    {ScriptCommandKind::Frames, "frames"},
    {ScriptCommandKind::ExpectScreen, "expect-screen"},
    {ScriptCommandKind::ExpectText, "expect-text"},
    {ScriptCommandKind::ExpectActive, "expect-active"},
    {ScriptCommandKind::ExpectInteractable, "expect-interactable"},
    {ScriptCommandKind::ExpectReelAtRest, "expect-reel-at-rest"},
    {ScriptCommandKind::ExpectControlsInside, "expect-controls-inside"},
    {ScriptCommandKind::ExpectSaves, "expect-saves"},
    {ScriptCommandKind::ExpectDrawn, "expect-drawn"},
    {ScriptCommandKind::ExpectQuit, "expect-quit"},
    {ScriptCommandKind::Screenshot, "screenshot"},
    {ScriptCommandKind::Slide, "slide"},
    {ScriptCommandKind::Scroll, "scroll"},
    {ScriptCommandKind::ExpectFocus, "expect-focus"},
    {ScriptCommandKind::Clock, "clock"},
    {ScriptCommandKind::ExpectOpened, "expect-opened"},
    {ScriptCommandKind::ExpectUncovered, "expect-uncovered"},
}};

// One line that holds a command; the message of what is wrong with it otherwise.
std::optional<std::string> ParseCommand(std::string_view line, const std::vector<Token>& tokens,
                                        ScriptCommand& command) {
    // Relies on at least one token; ParseScript skips lines without any.
    const Token& head = tokens.front();
    const ScriptCommandKind* kind = nullptr;
    for (const auto& [candidate, keyword] : keywords) {
        // A quoted first word never matches, so `"click" OK` is an unknown command.
        if (!head.quoted && head.text == keyword) {
            kind = &candidate;
        }
    }
    if (kind == nullptr) {
        std::string known;
        for (const auto& [candidate, keyword] : keywords) {
            known += (known.empty() ? "" : ", ") + std::string(keyword);
        }
        return "unknown command " + Quote(head.text) + " (commands: " + known + ")";
    }
    command.kind = *kind;
    const std::string keyword(CommandKeyword(*kind));
    const std::size_t count = tokens.size();
    // Filled by Argument when quotes are misplaced; empty otherwise, which the cases below test.
    std::string error;

    // Commands with one word after the keyword.
    auto single = [&](const char* what) -> std::optional<std::string> {
        // The keyword counts too, so one word after it makes 2. A bare `key` is told what it
        // needs, while `key` with two words is also told that nothing may follow.
        if (count != 2) {
            return keyword + " needs " + what + (count < 2 ? "" : ", and nothing after it");
        }
        return std::nullopt;
    };

    // Commands whose NAME runs up to their last word, a value that `read` takes.
    auto nameThenValue = [&](auto read, auto& value,
                             const char* needs) -> std::optional<std::string> {
        // Reads the value from the end of the line, so the name before it may hold spaces without
        // quotes. With `count` at 1 the last word would be the keyword itself. A quoted last word
        // is not read, and `value` stays empty.
        if (count >= 2 && !tokens[count - 1].quoted) {
            value = read(tokens[count - 1].text);
        }
        // Three tokens are the least: `slide 0.4` has a readable value but no name, and gets the
        // same message as a bad value.
        if (count < 3 || !value) {
            return keyword + needs;
        }
        // Leaves the last token out: `slide Music Volume 0.4` has 4 tokens, and tokens 1 and 2
        // give the name `Music Volume`.
        std::optional<std::string> name = Argument(line, tokens, 1, count - 1, error);
        if (!name) {
            // At least one token lies in the range here, so a missing name can only come from
            // misplaced quotes, and `error` is set.
            return error;
        }
        if (auto problem = CheckName(*name)) {
            return keyword + ": " + *problem;
        }
        command.name = std::move(*name);
        return std::nullopt;
    };

    switch (*kind) {
    case ScriptCommandKind::ExpectFocus:
    case ScriptCommandKind::ExpectUncovered: {
        std::optional<std::string> argument = Argument(line, tokens, 1, count, error);
        // An empty name written as `""` is treated like a missing one.
        if (!argument || argument->empty()) {
            return error.empty() ? keyword + " needs the name of an object" : error;
        }
        if (auto problem = CheckName(*argument)) {
            return keyword + ": " + *problem;
        }
        command.name = std::move(*argument);
        return std::nullopt;
    }
    case ScriptCommandKind::Click:
    case ScriptCommandKind::Screenshot: {
        std::optional<std::string> argument = Argument(line, tokens, 1, count, error);
        if (!argument) {
            // An empty `error` means that nothing followed the keyword; otherwise the message
            // about quotes is the more exact one.
            return error.empty() ? keyword + (*kind == ScriptCommandKind::Click
                                                  ? " needs the name of an object"
                                                  : " needs a file name")
                                 : error;
        }
        if (argument->empty()) {
            return keyword + (*kind == ScriptCommandKind::Click ? ": the name is empty"
                                                                : ": the file name is empty");
        }
        // A screenshot's argument is a file name, where the slash rule for CONTAINER/TEXT does not
        // apply.
        if (*kind == ScriptCommandKind::Click) {
            if (auto problem = CheckName(*argument)) {
                return keyword + ": " + *problem;
            }
        }
        command.name = std::move(*argument);
        return std::nullopt;
    }
    case ScriptCommandKind::ExpectOpened: {
        // An address the game may open has no spaces (Engine::IsOpenableAddress).
        if (auto problem = single("the address the game opened")) {
            return problem;
        }
        command.name = tokens[1].text;
        return std::nullopt;
    }
    case ScriptCommandKind::Key: {
        if (auto problem = single("a key name")) {
            return problem;
        }
        std::optional<Engine::Key> key = Engine::ParseKey(tokens[1].text);
        if (!key) {
            return "unknown key " + Quote(tokens[1].text) + " (keys: " + Engine::keyNames + ")";
        }
        command.key = *key;
        // The spelling is kept beside the parsed key.
        command.name = tokens[1].text;
        return std::nullopt;
    }
    case ScriptCommandKind::Wait: {
        if (auto problem = single("a number of seconds")) {
            return problem;
        }
        std::optional<double> seconds = ParseSeconds(tokens[1].text);
        // The limit is cast to int so that the message says 3600 and not 3600.000000.
        if (!seconds) {
            return "wait needs seconds from 0 to " +
                   std::to_string(static_cast<int>(maximumScriptWait)) + " (like 1.5), got " +
                   Quote(tokens[1].text);
        }
        command.seconds = *seconds;
        return std::nullopt;
    }
    case ScriptCommandKind::Clock: {
        if (auto problem = single("a local time")) {
            return problem;
        }
        if (!IsLocalTime(tokens[1].text)) {
            return keyword + " needs a local time with its offset from UTC (like "
                             "2026-12-31T21:45:07+01:00), got " +
                   Quote(tokens[1].text);
        }
        // Stored as written; only its shape has been checked.
        command.text = tokens[1].text;
        return std::nullopt;
    }
    case ScriptCommandKind::ExpectQuit: {
        if (auto problem = single("true or false")) {
            return problem;
        }
        // Quotes make it plain text, so `"true"` is refused although its content would fit.
        std::optional<bool> flag = tokens[1].quoted ? std::nullopt : ParseFlag(tokens[1].text);
        if (!flag) {
            return keyword + " needs true or false, got " + Quote(tokens[1].text);
        }
        command.flag = *flag;
        return std::nullopt;
    }
    case ScriptCommandKind::Frames:
    case ScriptCommandKind::ExpectScreen:
    case ScriptCommandKind::ExpectSaves: {
        // These three share one path and store into `count`; they differ in wording and limit.
        // Frames stop at maximumScriptFrames, the others at a bound that a 32-bit long can still
        // hold.
        const bool frames = *kind == ScriptCommandKind::Frames;
        const char* what = "a number of saves";
        if (frames) {
            what = "a number of frames";
        } else if (*kind == ScriptCommandKind::ExpectScreen) {
            what = "a screen index";
        }
        if (auto problem = single(what)) {
            return problem;
        }
        std::optional<long> value =
            ParseCount(tokens[1].text, frames ? maximumScriptFrames : 1'000'000'000);
        if (!value) {
            return keyword + " needs a whole number" +
                   (frames ? " from 0 to " + std::to_string(maximumScriptFrames)
                           : " of 0 or more") +
                   ", got " + Quote(tokens[1].text);
        }
        command.count = *value;
        return std::nullopt;
    }
    case ScriptCommandKind::ExpectDrawn: {
        if (auto problem = single("a number of frames or all")) {
            return problem;
        }
        // The marker is -1 and cannot clash with a typed number, because ParseCount refuses
        // negative ones. A quoted `"all"` falls through to ParseCount and is refused there.
        if (tokens[1].text == "all" && !tokens[1].quoted) {
            command.count = everyFrame;
            return std::nullopt;
        }
        std::optional<long> value = ParseCount(tokens[1].text, maximumScriptFrames);
        if (!value) {
            return keyword + " needs a whole number from 0 to " +
                   std::to_string(maximumScriptFrames) + " or all, got " + Quote(tokens[1].text);
        }
        command.count = *value;
        return std::nullopt;
    }
    case ScriptCommandKind::ExpectText: {
        if (count < 2) {
            return keyword + " needs the name of an object and the text it shows";
        }
        // The name is exactly one token here, because the rest of the line is the text.
        // `expect-text Title Big win` expects `Big win` on Title; a name with spaces has to be
        // quoted.
        if (auto problem = CheckName(tokens[1].text)) {
            return keyword + ": " + *problem;
        }
        std::optional<std::string> text = Argument(line, tokens, 2, count, error);
        // Empty only when the text is missing or its quotes are misplaced. A lone `""` gives an
        // empty string, which is a valid expectation.
        if (!text) {
            return error.empty() ? keyword + " needs the text " + Quote(tokens[1].text) +
                                       " shows after its name (\"\" for no text)"
                                 : error;
        }
        command.name = tokens[1].text;
        command.text = std::move(*text);
        return std::nullopt;
    }
    case ScriptCommandKind::ExpectReelAtRest:
    case ScriptCommandKind::ExpectControlsInside:
        // Only the keyword itself may be on the line.
        if (count != 1) {
            return keyword + " takes nothing after it";
        }
        return std::nullopt;
    case ScriptCommandKind::Slide: {
        std::optional<double> value;
        if (auto problem = nameThenValue(
                ParseValue, value, " needs the name of a slider and then a number (like 0.4)")) {
            return problem;
        }
        // Safe to read: nameThenValue reports a problem whenever the value is empty. There is no
        // range check, as the slider's limits are not known here.
        command.value = *value;
        return std::nullopt;
    }
    case ScriptCommandKind::Scroll: {
        std::optional<double> value;
        if (auto problem = nameThenValue(
                ParseValue, value,
                " needs the name of a scroll view and then a number from 0 (the top) to 1 (the end)")) {
            return problem;
        }
        // Both ends are allowed; the number is a share of the way from top to end.
        if (*value < 0 || *value > 1) {
            return keyword + " takes a number from 0 (the top) to 1 (the end)";
        }
        command.value = *value;
        return std::nullopt;
    }
    case ScriptCommandKind::ExpectActive:
    case ScriptCommandKind::ExpectInteractable: {
        std::optional<bool> flag;
        if (auto problem = nameThenValue(ParseFlag, flag,
                                         " needs the name of an object and then true or false")) {
            return problem;
        }
        // Holds a value here even when it is false, as nameThenValue tests for presence.
        command.flag = *flag;
        return std::nullopt;
    }
    }
    // Each case above returns, so this is reached only by a kind that has a row in the table but
    // no case.
    return "unknown command";
}

} // namespace

// Searches the table by kind and gives `?` for a kind without a row. The view points at a string
// literal, so it stays valid for the whole program.
std::string_view CommandKeyword(ScriptCommandKind kind) {
    for (const auto& [candidate, keyword] : keywords) {
        if (candidate == kind) {
            return keyword;
        }
    }
    return "?";
}

// Returns with exactly one of `script` and `error` set. Commands gather in a local script that is
// handed over only at the end, so a failure on a late line gives no half-read script.
ParsedScript ParseScript(std::string_view text) {
    ParsedScript parsed;
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Counted before anything can skip the line, so blank and comment lines count and the
        // number matches what an editor shows.
        ++lineNumber;
        std::size_t stop = text.find('\n', start);
        // A view into `text`, without a copy. The last line may lack its newline, and then runs to
        // the end.
        std::string_view line = text.substr(
            start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
        // Steps over the newline. With a newline at the very end, `start` reaches the size and the
        // loop stops without an extra empty line.
        start = stop == std::string_view::npos ? text.size() : stop + 1;
        // Lets scripts with Windows line ends work; otherwise the carriage return would become
        // part of the last word.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // Tested on the whole line before it is split, so a NUL inside a comment is refused as
        // well.
        if (line.find('\0') != std::string_view::npos) {
            parsed.error = ScriptError{lineNumber, "the line holds a NUL byte; scripts are text"};
            return parsed;
        }
        std::vector<Token> tokens;
        if (auto problem = Tokenize(line, tokens)) {
            parsed.error = ScriptError{lineNumber, std::move(*problem)};
            return parsed;
        }
        // Blank or comment only: no command is added, and ParseCommand needs a first token.
        if (tokens.empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        if (auto problem = ParseCommand(line, tokens, command)) {
            parsed.error = ScriptError{lineNumber, std::move(*problem)};
            return parsed;
        }
        script.commands.push_back(std::move(command));
    }
    // Reached only when every line passed. An empty text also gets here and gives a script without
    // commands, which is not an error.
    parsed.script = std::move(script);
    return parsed;
}
