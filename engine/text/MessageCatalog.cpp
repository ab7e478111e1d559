/*
 * Reads a gettext PO file into messages that are looked up by key, and refuses the file at its
 * first error. Read walks the rows and gathers fields into `current`; Finish checks the gathered
 * entry and either hands it to ReadHeader, for the first entry, or appends it to `messages`. The
 * header has to come first because later counted entries are checked against its number of plural
 * forms. Errors are thrown, so Parse moves the results into a catalog only after the whole text
 * has passed. From then on Find and FormFor answer from the stored messages and the plural rule.
 */
#include "engine/text/MessageCatalog.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Engine::Text {

// A plain text with msgstr "" has the single form "" and so counts as untranslated; a counted text
// needs all its forms filled. The test for an empty list matters because none_of is true over
// nothing.
bool Message::Translated() const {
    return !fuzzy && !forms.empty() &&
           std::none_of(forms.begin(), forms.end(), [](const std::string& f) { return f.empty(); });
}

namespace {

bool IsKeyCharacter(char c) {
    // The cast keeps a byte of 0x80 or more from reaching isalnum as a negative int, which is
    // undefined.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
}

// An entry as it is read, before its checks.
struct Entry {
    int line = 0;
    // The optionals tell a missing field from an empty one: the header's msgid is present and "",
    // which is how Finish knows it.
    std::optional<std::string> context;
    std::optional<std::string> id;
    std::optional<std::string> idPlural;
    std::optional<std::string> single;
    // Keyed by the N of msgstr[N], so the forms may come in any order and Finish can tell which
    // one is lacking.
    std::map<int, std::string> indexed;
    bool fuzzy = false;
    // The field the next continuation line extends.
    std::string* last = nullptr;

    // A fuzzy flag alone leaves the entry empty, so `line` is still taken from the first field,
    // and a blank row after the flag drops it.
    bool Empty() const { return !context && !id && !idPlural && !single && indexed.empty(); }
    bool HasTranslation() const { return single || !indexed.empty(); }
};

// The state of one parse, meant for a single Read. `text` and `fileLabel` refer to the caller's
// data, so the reader must not outlive them.
class PoReader {
public:
    PoReader(std::string_view text, const std::string& fileLabel)
        : text(text), fileLabel(fileLabel) {}

    void Read();

private:
    [[noreturn]] void Fail(int atLine, const std::string& reason) const {
        throw MessageCatalogError(fileLabel + ":" + std::to_string(atLine) + ": " + reason);
    }

    // A quoted string with C escapes, from `from` to the end of the line.
    std::string Quoted(std::string_view rest) const {
        std::size_t i = 0;
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) {
            ++i;
        }
        if (i == rest.size() || rest[i] != '"') {
            Fail(line, "a quoted string must follow");
        }
        ++i;
        std::string out;
        // An escape is consumed whole, backslash and letter, so an escaped quote never reaches the
        // test for the closing one: the row "a\"b" gives a"b.
        for (;;) {
            if (i == rest.size()) {
                Fail(line, "the string is not closed");
            }
            char c = rest[i++];
            if (c == '"') {
                break;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i == rest.size()) {
                Fail(line, "the string is not closed");
            }
            switch (char e = rest[i++]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
            case '\\':
                out += e;
                break;
            default:
                Fail(line, std::string("unknown escape \\") + e);
            }
        }
        while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\r')) {
            ++i;
        }
        if (i != rest.size()) {
            Fail(line, "text after the closing quote");
        }
        return out;
    }

    // Presence is what counts, so a second msgid is refused even when the first was "". `last`
    // points into `current` and is good only until Finish resets it.
    void Set(std::optional<std::string>& field, std::string_view keyword, std::string_view rest) {
        if (field) {
            Fail(line, std::string(keyword) + " given twice in one entry");
        }
        field = Quoted(rest);
        current.last = &*field;
    }

    void Finish();
    void ReadHeader(const Entry& entry);

    std::string_view text;
    const std::string& fileLabel;
    int line = 0;
    Entry current;
    bool headerRead = false;
    std::string plural;
    bool pluralSeen = false;

public:
    // Filled by the header; MessageCatalog takes them over.
    std::string language;
    std::string name;
    int pluralForms = 0;
    PluralRule rule;
    std::vector<Message> messages;
    // The values are indices into `messages`, so they stay right when the vector grows or is moved
    // to the catalog; std::less<> lets Find search by string_view without building a string.
    std::map<std::string, std::size_t, std::less<>> byKey;

private:
    std::map<std::string, int> lineOf;
};

// Works on the decoded msgstr, where the \n escapes have become real newlines, one field to a row.
// Unknown fields and rows without a colon are ignored; the required ones are tested after the
// loop, so their order is free.
void PoReader::ReadHeader(const Entry& entry) {
    if (entry.context || entry.idPlural || !entry.single) {
        Fail(entry.line, "the header is a plain entry with an empty msgid");
    }
    std::string_view rest = *entry.single;
    int headerLine = entry.line;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Only the first colon splits the row, because a plural rule may hold colons of its own.
        std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        std::string_view fieldName = field.substr(0, colon);
        std::string_view value = field.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') {
            value.remove_prefix(1);
        }
        while (!value.empty() && value.back() == ' ') {
            value.remove_suffix(1);
        }
        if (fieldName == "Language") {
            language = value;
        } else if (fieldName == "X-Language-Name") {
            name = value;
        } else if (fieldName == "Content-Type") {
            std::size_t charset = value.find("charset=");
            if (charset != std::string_view::npos && value.substr(charset + 8) != "UTF-8") {
                Fail(headerLine,
                     "the catalog must be in UTF-8, not " + std::string(value.substr(charset + 8)));
            }
        } else if (fieldName == "Plural-Forms") {
            pluralSeen = true;
            std::size_t count = value.find("nplurals=");
            // The rule is searched for after the nine characters of "nplurals=", so it must follow
            // the count. In "nplurals=2; plural=(n != 1);" the digit is at 9 and "plural=" at 12,
            // so the rule starts at 19 and loses its final ';' below.
            std::size_t expression =
                value.find("plural=", count == std::string_view::npos ? 0 : count + 9);
            if (count == std::string_view::npos || expression == std::string_view::npos) {
                Fail(headerLine, "Plural-Forms must read \"nplurals=N; plural=RULE;\"");
            }
            std::size_t digits = count + 9;
            int forms = 0;
            // Stops as soon as the number passes the maximum, so a long run of digits cannot
            // overflow: "12" reads 1, then 12, and is refused below.
            while (digits < value.size() &&
                   std::isdigit(static_cast<unsigned char>(value[digits])) &&
                   forms <= MessageCatalog::maxPluralForms) {
                forms = forms * 10 + (value[digits++] - '0');
            }
            if (forms < 1 || forms > MessageCatalog::maxPluralForms) {
                Fail(headerLine,
                     "nplurals must be 1 to " + std::to_string(MessageCatalog::maxPluralForms));
            }
            std::string_view expr = value.substr(expression + 7);
            if (!expr.empty() && expr.back() == ';') {
                expr.remove_suffix(1);
            }
            try {
                // A syntax error in the rule is thrown again as a catalog error, which adds the
                // file and line.
                rule = PluralRule(expr);
            } catch (const PluralRuleError& error) {
                Fail(headerLine, error.what());
            }
            // A rule must name one of the forms for every count; counts repeat their pattern
            // long before 1000 in every language's rule.
            for (std::uint64_t n = 0; n <= 1000; ++n) {
                const std::int64_t form = rule.Evaluate(n);
                if (form < 0 || form >= forms) {
                    Fail(headerLine, "the plural rule gives form " + std::to_string(form) +
                                         " for n = " + std::to_string(n) + ", outside 0.." +
                                         std::to_string(forms - 1));
                }
            }
            pluralForms = forms;
        }
    }
    if (language.empty() || !std::all_of(language.begin(), language.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
        })) {
        Fail(entry.line, "the header must name the language (Language: a tag such as pt-BR)");
    }
    if (name.empty()) {
        Fail(entry.line, "the header must give the language's own name (X-Language-Name)");
    }
    // Otherwise `pluralForms` would stay 0 and the first counted text would be blamed for the
    // missing header field.
    if (!pluralSeen) {
        Fail(entry.line, "the header must give the plural forms (Plural-Forms)");
    }
}

// Ends the entry gathered so far. Read calls it at a blank row, at a comment or new keyword after
// a translation, and at the end of the text; those can coincide, so a call with nothing gathered
// must do no harm.
void PoReader::Finish() {
    if (current.Empty()) {
        current = Entry{};
        return;
    }
    Entry entry = std::move(current);
    // A moved-from optional still holds a value, so without this reset the next entry would seem
    // to have its fields already. It also clears `last`, so no string can continue a finished
    // entry.
    current = Entry{};
    if (!entry.id) {
        Fail(entry.line, "an entry without its msgid");
    }
    if (!entry.HasTranslation()) {
        Fail(entry.line, "an entry without its msgstr");
    }
    if (!headerRead) {
        if (!entry.id->empty() || entry.context) {
            Fail(entry.line, "the catalog must start with its header (an empty msgid)");
        }
        headerRead = true;
        ReadHeader(entry);
        return;
    }
    if (!entry.context || entry.context->empty()) {
        Fail(entry.line, "every text needs its key (msgctxt)");
    }
    const std::string& key = *entry.context;
    if (!std::all_of(key.begin(), key.end(), IsKeyCharacter)) {
        Fail(entry.line, "the key \"" + key + "\" may hold only letters, digits, '.', '_', '-'");
    }
    if (entry.id->empty()) {
        Fail(entry.line, "the text of \"" + key + "\" has an empty msgid");
    }
    if (byKey.count(key) != 0) {
        Fail(entry.line, "the key \"" + key + "\" is already the entry of line " +
                             std::to_string(lineOf.find(key)->second));
    }
    Message message;
    message.key = key;
    message.source = *entry.id;
    message.fuzzy = entry.fuzzy;
    if (entry.idPlural) {
        if (entry.single) {
            Fail(entry.line, "the counted text \"" + key + "\" takes msgstr[N], not msgstr");
        }
        message.sourcePlural = *entry.idPlural;
        // Pushed in order of index, so that forms[i] is the text for which FormFor returns i.
        for (int form = 0; form < pluralForms; ++form) {
            auto found = entry.indexed.find(form);
            if (found == entry.indexed.end()) {
                Fail(entry.line, "the counted text \"" + key + "\" lacks msgstr[" +
                                     std::to_string(form) + "] (the language has " +
                                     std::to_string(pluralForms) + " forms)");
            }
            message.forms.push_back(found->second);
        }
        // The loop has found every index from 0 to pluralForms - 1, so a different size can only
        // mean indices beyond them.
        if (entry.indexed.size() != static_cast<std::size_t>(pluralForms)) {
            Fail(entry.line, "the counted text \"" + key +
                                 "\" has more forms than the language's " +
                                 std::to_string(pluralForms));
        }
    } else {
        if (!entry.indexed.empty()) {
            Fail(entry.line, "msgstr[N] belongs to a counted text (with msgid_plural)");
        }
        // `single` is set here: the entry has a translation, and it is not an indexed one.
        message.forms.push_back(*entry.single);
    }
    lineOf[key] = entry.line;
    // Taken before the push_back, so the size is the index the message is about to get.
    byKey.emplace(key, messages.size());
    messages.push_back(std::move(message));
}

void PoReader::Read() {
    if (text.size() > MessageCatalog::maxBytes) {
        Fail(0, "larger than " + std::to_string(MessageCatalog::maxBytes) + " bytes");
    }
    if (std::size_t bad = FindInvalidUtf8(text); bad != std::string_view::npos) {
        line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + bad, '\n'));
        Fail(line, "not UTF-8 (byte " + std::to_string(bad) + ")");
    }
    // A byte order mark would otherwise become part of the first keyword. It is cut after the
    // UTF-8 check, so the byte offset reported there counts from the start of the text.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::size_t at = 0;
    // Taking the last row sets `at` to size + 1, which ends the loop; a text that ends in a
    // newline yields one more, empty row.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        std::string_view row =
            text.substr(at, end == std::string_view::npos ? text.npos : end - at);
        at = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++line;
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
        std::size_t first = row.find_first_not_of(" \t");
        // A blank row ends the entry even before its msgstr, in which case Finish refuses it.
        if (first == std::string_view::npos) {
            Finish();
            continue;
        }
        row.remove_prefix(first);
        if (row[0] == '#') {
            // A comment after a translation starts the next entry.
            if (current.HasTranslation()) {
                Finish();
            }
            if (row.substr(0, 2) == "#," && row.find("fuzzy") != std::string_view::npos) {
                current.fuzzy = true;
            }
            continue;
        }
        if (row[0] == '"') {
            // `last` is null before the first field and after each Finish, so a string after a
            // blank row has nothing to extend.
            if (current.last == nullptr) {
                Fail(line, "a string continues no field");
            }
            *current.last += Quoted(row);
            continue;
        }
        // Stopping at a quote as well lets msgid"x" read like msgid "x"; the quote stays in `rest`
        // for Quoted.
        std::size_t wordEnd = row.find_first_of(" \t\"");
        std::string_view keyword = row.substr(0, wordEnd);
        std::string_view rest =
            wordEnd == std::string_view::npos ? std::string_view() : row.substr(wordEnd);
        // msgctxt or msgid after a translation starts the next entry.
        if ((keyword == "msgctxt" || keyword == "msgid") && current.HasTranslation()) {
            Finish();
        }
        if (current.Empty()) {
            current.line = line;
        }
        if (keyword == "msgctxt") {
            if (current.id) {
                Fail(line, "msgctxt must come before its msgid");
            }
            Set(current.context, keyword, rest);
        } else if (keyword == "msgid") {
            Set(current.id, keyword, rest);
        } else if (keyword == "msgid_plural") {
            if (!current.id) {
                Fail(line, "msgid_plural must follow its msgid");
            }
            Set(current.idPlural, keyword, rest);
        } else if (keyword == "msgstr") {
            if (!current.id) {
                Fail(line, "msgstr must follow its msgid");
            }
            // Nine characters is the length of "msgstr[0]", whose digit is at 7. "msgstr[]" has
            // eight and falls through to the unknown keyword, while "msgstr[10]" gives the digits
            // "10" and is refused; one digit is enough for maxPluralForms.
            Set(current.single, keyword, rest);
        } else if (keyword.substr(0, 7) == "msgstr[" && keyword.size() >= 9 &&
                   keyword.back() == ']') {
            std::string_view digits = keyword.substr(7, keyword.size() - 8);
            if (digits.size() != 1 || !std::isdigit(static_cast<unsigned char>(digits[0]))) {
                Fail(line, "a plural form's index must be one digit: " + std::string(keyword));
            }
            if (!current.id) {
                Fail(line, "msgstr[N] must follow its msgid");
            }
            const int form = digits[0] - '0';
            if (current.indexed.count(form) != 0) {
                Fail(line, std::string(keyword) + " given twice in one entry");
            }
            current.last = &(current.indexed[form] = Quoted(rest));
        } else {
            Fail(line, "unknown keyword \"" + std::string(keyword.substr(0, 40)) + "\"");
        }
    }
    // The last entry need not have a blank row after it.
    Finish();
    if (!headerRead) {
        Fail(line, "the catalog has no header (an empty msgid first)");
    }
}

} // namespace

MessageCatalog MessageCatalog::Parse(std::string_view text, const std::string& fileLabel) {
    PoReader reader(text, fileLabel);
    reader.Read();
    MessageCatalog catalog;
    catalog.language = std::move(reader.language);
    catalog.name = std::move(reader.name);
    catalog.fileLabel = fileLabel;
    catalog.pluralForms = reader.pluralForms;
    catalog.plural = std::move(reader.rule);
    catalog.messages = std::move(reader.messages);
    catalog.byKey = std::move(reader.byKey);
    return catalog;
}

// The header check tries counts only up to 1000. Should a larger one give a form out of range, it
// falls back to 0, so the result always indexes the forms of a counted message; a plain message
// has just one form.
std::size_t MessageCatalog::FormFor(std::uint64_t n) const {
    const std::int64_t form = plural.Evaluate(n);
    return form < 0 || form >= pluralForms ? 0 : static_cast<std::size_t>(form);
}

// The pointer leads into `messages`, so it must not be kept past the catalog's destruction or
// reassignment.
const Message* MessageCatalog::Find(std::string_view key) const {
    auto found = byKey.find(key);
    return found == byKey.end() ? nullptr : &messages[found->second];
}

std::vector<std::string> PlaceholdersOf(std::string_view text) {
    std::vector<std::string> names;
    // The search resumes just after the opening brace, not after the closing one: in "{{n}" the
    // first brace yields nothing and the second yields "n". "{}" and "{a b}" are passed over, and
    // a repeated name is listed again.
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        std::size_t close = open + 1;
        while (close < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[close])) || text[close] == '_')) {
            ++close;
        }
        if (close < text.size() && text[close] == '}' && close > open + 1) {
            names.emplace_back(text.substr(open + 1, close - open - 1));
        }
    }
    return names;
}

} // namespace Engine::Text
