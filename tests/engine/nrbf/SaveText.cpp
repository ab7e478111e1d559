/*
 * Turns a save message into lines of text and back, so that tests can compare and write saves by
 * hand. Print walks the message through the views and stops at the first error; Build parses the
 * same lines into a new Message, collecting list items until the text ends and only then adding
 * the lists. Expected brings a text written for Build into the form Print gives, and Regroup
 * reorders the records of an encoded save without changing its meaning. The remaining functions
 * read and write files as raw bytes.
 */
#include "tests/engine/nrbf/SaveText.h"

#include "engine/nrbf/List.h"
#include "engine/nrbf/ObjectView.h"
#include "engine/text/Utf8.h"
#include "game/save/SaveGraph.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

using namespace Engine::Nrbf;

namespace SaveText {

namespace {

// Prints the bit pattern instead of a decimal number, so nothing is rounded and 0 and -0 stay
// distinct: 1.0f gives 3F800000. Parser::Bits is the reverse.
std::string Hex(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", std::bit_cast<std::uint32_t>(value));
    return text;
}

// A missing string becomes the bare word null, while a string with those four letters comes out in
// quotes, so the two cannot be confused. Parser::Text reads both forms back.
std::string Quote(std::optional<std::string_view> value) {
    if (!value) {
        return "null";
    }
    std::string text = "\"";
    for (const char c : *value) {
        if (c == '\\' || c == '"') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(c));
            text += escape;
        } else {
            text += c;
        }
    }
    return text + "\"";
}

// Unwraps a result or carries its error out of Print.
#define SAVE_TRY(name, expression)                                                                 \
    auto name = (expression);                                                                      \
    if (!name) {                                                                                   \
        return name.Error();                                                                       \
    }

// Returns one line per item and hands the capacity back separately, because the caller writes it
// on the line that comes before the items. A null list gives the capacity "null" and no lines,
// which differs from an empty list with capacity 0. For cases it calls itself once per case to
// print the skins; skins hold no lists, so it goes no deeper.
Result<std::string> PrintList(const Message& message, std::optional<ObjectView> object,
                              std::string_view element, std::string& capacity) {
    if (!object) {
        capacity = "null";
        return std::string();
    }
    SAVE_TRY(list, ListView::From(*object, element));
    capacity = std::to_string(list->Capacity());
    std::string lines;
    for (std::uint32_t i = 0; i < list->Count(); ++i) {
        SAVE_TRY(item, list->ClassAt(i, element));
        if (!*item) {
            // Build knows neither of these words, so a null item can be printed and compared but
            // not parsed back.
            lines += element == "CaseSaveData" ? "nullcase\n" : "nullskin\n";
            continue;
        }
        // Both record classes have a uniqueID, so it is read before the two ways part.
        SAVE_TRY(id, (*item)->GetString("uniqueID"));
        if (element == "SkinSaveData") {
            SAVE_TRY(amount, (*item)->GetInt32("amountOwned"));
            lines += "skin " + std::to_string(*amount) + " " + Quote(*id) + "\n";
            continue;
        }
        SAVE_TRY(skins, (*item)->GetObject("skins"));
        std::string skinCapacity;
        SAVE_TRY(skinLines, PrintList(message, *skins, "SkinSaveData", skinCapacity));
        lines += "case " + skinCapacity + " " + Quote(*id) + "\n" + *skinLines;
    }
    return lines;
}

// A cursor over one line. Build sets line and at anew for each line, while number runs on for the
// error messages. The views that Word returns point into that line and are valid only as long as
// it is.
struct Parser {
    std::string_view line;
    std::size_t at = 0;
    int number = 0;

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("line " + std::to_string(number) + ": " + what);
    }
    // Skips spaces, then takes everything up to the next space or the end. On "ad 3 1" the first
    // call returns "ad" and leaves at on 2, the second returns "3" and leaves it on 4. A line with
    // nothing left is an error, so callers need not check for an empty word.
    std::string_view Word() {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ') {
            ++at;
        }
        if (start == at) {
            Fail("missing field");
        }
        return line.substr(start, at - start);
    }
    int Int() { return std::stoi(std::string(Word())); }
    bool Bool() {
        const std::string_view word = Word();
        if (word != "0" && word != "1") {
            Fail("expected 0 or 1");
        }
        return word == "1";
    }
    // Wants exactly the eight digits Hex writes, so a shortened or decimal number is refused
    // instead of read as some other float.
    float Bits() {
        const std::string_view word = Word();
        if (word.size() != 8) {
            Fail("expected 8 hex digits");
        }
        return std::bit_cast<float>(
            static_cast<std::uint32_t>(std::stoul(std::string(word), nullptr, 16)));
    }
    // No value means that there is no list at all; 0 means a list without slots.
    std::optional<std::uint32_t> Capacity() {
        const std::string_view word = Word();
        if (word == "null") {
            return std::nullopt;
        }
        return static_cast<std::uint32_t>(std::stoul(std::string(word)));
    }
    // Does not use Word, because quoted text may contain spaces. Leaves the cursor just behind the
    // closing quote, where Build's check for trailing text expects it.
    std::optional<std::string> Text() {
        while (at < line.size() && line[at] == ' ') {
            ++at;
        }
        if (line.substr(at, 4) == "null") {
            at += 4;
            return std::nullopt;
        }
        if (at >= line.size() || line[at] != '"') {
            Fail("expected a quoted string");
        }
        std::string text;
        // The first ++at steps over the opening quote.
        for (++at;; ++at) {
            if (at >= line.size()) {
                Fail("unterminated string");
            }
            const char c = line[at];
            if (c == '"') {
                ++at;
                return text;
            }
            if (c != '\\') {
                text += c;
                continue;
            }
            // The checked at() throws if the backslash is the line's last character.
            const char escape = line.at(++at);
            if (escape == 'u') {
                // The cursor is on the u here, so the digits start one further on. Four digits
                // reach up to FFFF, a range that includes the surrogates D800 to DFFF, which are
                // not scalar values.
                const auto unit = static_cast<char32_t>(
                    std::stoul(std::string(line.substr(at + 1, 4)), nullptr, 16));
                if (!Engine::Text::AppendUtf8(text, unit)) {
                    Fail("escape is not a scalar value");
                }
                // Stops on the last digit; the loop's own ++at then moves on to the next
                // character.
                at += 4;
            } else {
                text += escape;
            }
        }
    }
};

// A list whose items are still being read. AddList takes the items all at once, so they are
// gathered here first.
struct PendingList {
    std::uint32_t capacity;
    std::vector<Value> items;
};

} // namespace

// The line order is fixed here and is not the order of the class's members: the currency comes
// before the cases, so that the case and skin lines can run to the end of the text.
Result<std::string> Print(const Message& message) {
    if (!message.HasRoot()) {
        return Error{"no root"};
    }
    SAVE_TRY(root, ObjectView(message, message.Root()).AsClass("SaveData"));
    SAVE_TRY(version, root->GetSingle("savedVersion"));
    SAVE_TRY(ad, root->GetStruct("adManagerSaveData", "ADManager+ClassSaveData"));
    SAVE_TRY(played, ad->GetInt32("playedGames"));
    SAVE_TRY(removed, ad->GetBoolean("removedAdvertisements"));
    SAVE_TRY(audio, root->GetStruct("audioManagerSaveData", "AudioManager+ClassSaveData"));
    SAVE_TRY(soundOn, audio->GetBoolean("soundOn"));
    SAVE_TRY(musicOn, audio->GetBoolean("musicOn"));
    SAVE_TRY(soundVolume, audio->GetSingle("soundVolume"));
    SAVE_TRY(musicVolume, audio->GetSingle("musicVolume"));
    SAVE_TRY(wallet, root->GetStruct("currencyManagerSaveData", "CurrencyManager+ClassSaveData"));
    SAVE_TRY(currency, wallet->GetSingle("normalCurrency"));
    SAVE_TRY(cases, root->GetStruct("caseManagerSaveData", "CaseManager+ClassSaveData"));
    SAVE_TRY(caseList, cases->GetObject("casesSaveData"));
    std::string capacity;
    SAVE_TRY(caseLines, PrintList(message, *caseList, "CaseSaveData", capacity));
    return "version " + Hex(*version) + "\nad " + std::to_string(*played) + " " +
           (*removed ? "1" : "0") + "\naudio " + (*soundOn ? "1" : "0") + " " +
           (*musicOn ? "1" : "0") + " " + Hex(*soundVolume) + " " + Hex(*musicVolume) +
           "\ncurrency " + Hex(*currency) + "\ncases " + capacity + "\n" + *caseLines;
}

// Lines may set the sections in any order, but a case needs a cases line before it and a skin a
// case before it. Throws std::runtime_error with the line number for a line of the wrong form.
Message Build(std::string_view text, std::string_view library) {
    Message message;
    const SaveClasses classes = DeclareSaveClasses(message, library);

    const ObjectIndex root = message.AddObject(classes.saveData);
    const ObjectIndex ad = message.AddStruct(classes.adSection);
    const ObjectIndex audio = message.AddStruct(classes.audioSection);
    const ObjectIndex cases = message.AddStruct(classes.caseSection);
    const ObjectIndex wallet = message.AddStruct(classes.currencySection);
    message.SetMember(root, "adManagerSaveData", Value::Reference(ad));
    message.SetMember(root, "audioManagerSaveData", Value::Reference(audio));
    message.SetMember(root, "caseManagerSaveData", Value::Reference(cases));
    message.SetMember(root, "currencyManagerSaveData", Value::Reference(wallet));
    message.SetRoot(root);

    // Takes effect from the intern line on. After it, equal texts share one string object, as with
    // two cases that both have the identifier ""; strings read before it are not entered in the
    // map and are never shared.
    bool intern = false;
    std::map<std::string, ObjectIndex> interned;
    const auto string = [&](const std::optional<std::string>& value) {
        if (!value) {
            return Value::Null();
        }
        if (intern) {
            const auto found = interned.find(*value);
            if (found != interned.end()) {
                return Value::Reference(found->second);
            }
        }
        const ObjectIndex object = message.AddString(*value);
        if (intern) {
            interned.emplace(*value, object);
        }
        return Value::Reference(object);
    };
    // Stays empty when the capacity is null or there is no cases line, and casesSaveData is then
    // not set.
    std::optional<PendingList> caseItems;
    std::vector<std::pair<ObjectIndex, std::optional<PendingList>>> caseSkins;

    std::istringstream lines{std::string(text)};
    Parser parser;
    for (std::string line; std::getline(lines, line);) {
        ++parser.number;
        if (line.empty()) {
            continue;
        }
        parser.line = line;
        parser.at = 0;
        const std::string_view word = parser.Word();
        if (word == "intern") {
            intern = true;
        } else if (word == "version") {
            message.SetMember(root, "savedVersion", Value::Single(parser.Bits()));
        } else if (word == "ad") {
            // Each call takes the next field off the line, so the order of these statements is the
            // order of the fields in the text.
            message.SetMember(ad, "playedGames", Value::Int32(parser.Int()));
            message.SetMember(ad, "removedAdvertisements", Value::Boolean(parser.Bool()));
        } else if (word == "audio") {
            message.SetMember(audio, "soundOn", Value::Boolean(parser.Bool()));
            message.SetMember(audio, "musicOn", Value::Boolean(parser.Bool()));
            message.SetMember(audio, "soundVolume", Value::Single(parser.Bits()));
            message.SetMember(audio, "musicVolume", Value::Single(parser.Bits()));
        } else if (word == "currency") {
            message.SetMember(wallet, "normalCurrency", Value::Single(parser.Bits()));
        } else if (word == "cases") {
            if (const std::optional<std::uint32_t> capacity = parser.Capacity()) {
                caseItems = PendingList{*capacity, {}};
            }
        } else if (word == "case") {
            const ObjectIndex item = message.AddObject(classes.caseRecord);
            std::optional<PendingList> skins;
            if (const std::optional<std::uint32_t> capacity = parser.Capacity()) {
                skins = PendingList{*capacity, {}};
            }
            message.SetMember(item, "uniqueID", string(parser.Text()));
            if (!caseItems) {
                parser.Fail("case in a null list");
            }
            caseItems->items.push_back(Value::Reference(item));
            caseSkins.emplace_back(item, std::move(skins));
        } else if (word == "skin") {
            const ObjectIndex item = message.AddObject(classes.skinRecord);
            message.SetMember(item, "amountOwned", Value::Int32(parser.Int()));
            message.SetMember(item, "uniqueID", string(parser.Text()));
            // A skin belongs to the latest case, which must have a list; a case with capacity null
            // takes none.
            if (caseSkins.empty() || !caseSkins.back().second) {
                parser.Fail("skin outside a skin list");
            }
            caseSkins.back().second->items.push_back(Value::Reference(item));
        } else {
            parser.Fail("unknown record '" + std::string(word) + "'");
        }
        // The cursor must have reached the end, so even a single space after the last field is
        // refused.
        if (parser.at < line.size()) {
            parser.Fail("trailing text");
        }
    }
    // Runs after the last line, when all items are known. A case without a list keeps its skins
    // member as AddObject left it.
    for (const auto& [item, skins] : caseSkins) {
        if (skins) {
            message.SetMember(item, "skins",
                              Value::Reference(AddList(message, classes.skinList, skins->items,
                                                       skins->capacity)));
        }
    }
    if (caseItems) {
        message.SetMember(cases, "casesSaveData",
                          Value::Reference(AddList(message, classes.caseList, caseItems->items,
                                                   caseItems->capacity)));
    }
    return message;
}

// Drops blank lines and intern, which Print never writes, and ends each line with a line feed:
// "intern", a blank line and "ad 3 1" become just "ad 3 1".
std::string Expected(std::string_view text) {
    std::string result;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line != "intern") {
            result += line + "\n";
        }
    }
    return result;
}

// Keeps the root first and writes the other records grouped by class, the groups in reverse order
// of first appearance. Groups A, B, A, C come out as C, B, A, A. Within a group the order is kept,
// because the first record of a class carries the description that the later ones refer to.
std::string Regroup(const Message& message, std::string_view bytes) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> records; // offset, group
    for (std::uint32_t i = 0; i < message.ObjectCount(); ++i) {
        const ObjectIndex object{i};
        if (message.IsStruct(object) || message.Kind(object) == ObjectKind::String) {
            continue; // written inline inside another record
        }
        // Arrays have no class index, so they all share one group under a number of their own.
        const std::uint32_t group = message.Kind(object) == ObjectKind::Class
                                        ? ToIndex(message.ClassOf(object))
                                        : 0xFFFFFFFFu;
        records.emplace_back(message.Offset(object), group);
    }
    // Pairs sort by offset first, which puts the records in stream order, as range needs.
    std::sort(records.begin(), records.end());
    if (records.empty() || records.front().first != message.Offset(message.Root()) ||
        bytes.back() != 11) {
        throw std::runtime_error("not a Mono-written save stream");
    }
    // A record runs up to the start of the next one, so strings and structs written inside it move
    // along with it. The last one stops before the end byte, which is added back at the return.
    const auto range = [&](std::size_t i) {
        const std::size_t end = i + 1 < records.size() ? records[i + 1].first : bytes.size() - 1;
        return bytes.substr(records[i].first, end - records[i].first);
    };
    // Everything before the root record, such as the header and the libraries, stays in front.
    std::string out(bytes.substr(0, records.front().first));
    out += range(0);
    std::vector<std::uint32_t> groups;
    for (std::size_t i = 1; i < records.size(); ++i) {
        if (std::find(groups.begin(), groups.end(), records[i].second) == groups.end()) {
            groups.push_back(records[i].second);
        }
    }
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        for (std::size_t i = 1; i < records.size(); ++i) {
            if (records[i].second == *group) {
                out += range(i);
            }
        }
    }
    return out + '\x0B';
}

// Binary mode keeps line ends as they are. An empty file gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces what the file held. A file that could not be opened makes the write fail as well, so
// the one check after it covers both.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// The extension brings its own dot: "many" and ".dat" give nrbf/many.dat under the test data
// folder.
std::filesystem::path SamplePath(std::string_view shape, std::string_view extension) {
    return std::filesystem::path(CASEROLL_TEST_DATA_DIR) / "nrbf" /
           (std::string(shape) + std::string(extension));
}

std::string Sample(std::string_view shape, std::string_view extension) {
    return ReadFile(SamplePath(shape, extension));
}

} // namespace SaveText
