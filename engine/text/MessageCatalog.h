#pragma once

#include "engine/text/PluralRule.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

// One text of a catalog. `key` (the entry's msgctxt) is what the game looks it up by, `source`
// (msgid, with msgid_plural for a counted text) the English it was translated from, and `forms`
// the translation: one for a plain text, one per plural form for a counted one. An empty form, or
// an entry marked fuzzy, is not translated yet.
struct Message {
    std::string key;
    std::string source;
    std::string sourcePlural;
    std::vector<std::string> forms;
    bool fuzzy = false;

    bool Counted() const { return !sourcePlural.empty(); }
    bool Translated() const;
};

// One language's texts, read from a gettext PO file (UTF-8). The header entry (the empty msgid
// first in the file) must name the language (`Language: pt-BR`), the language's own name for it
// (`X-Language-Name: Português (Brasil)`) and its plural forms (`Plural-Forms: nplurals=2;
// plural=(n != 1);`). Every other entry has a msgctxt, its key (letters, digits, '.', '_' and
// '-'), used once in the file, a non-empty msgid, and a msgstr (or, for a counted text,
// msgid_plural and msgstr[0] up to msgstr[nplurals - 1]). Comments, flags other than fuzzy and
// obsolete (#~) entries are skipped. A file that breaks any of this is refused as a whole.
class MessageCatalog {
public:
    static constexpr std::size_t maxBytes = 4 * 1024 * 1024;
    static constexpr int maxPluralForms = 6;

    // Throws MessageCatalogError, "FILE:LINE: what is wrong", with `fileLabel` as FILE.
    static MessageCatalog Parse(std::string_view text, const std::string& fileLabel);

    const std::string& Language() const { return language; }
    const std::string& Name() const { return name; }
    const std::string& FileLabel() const { return fileLabel; }
    int PluralForms() const { return pluralForms; }
    // The form of a counted text for `n`.
    std::size_t FormFor(std::uint64_t n) const;
    const std::vector<Message>& Messages() const { return messages; }
    // nullptr when the catalog has no message of that key.
    const Message* Find(std::string_view key) const;

private:
    std::string language;
    std::string name;
    std::string fileLabel;
    int pluralForms = 1;
    PluralRule plural;
    std::vector<Message> messages;
    std::map<std::string, std::size_t, std::less<>> byKey;
};

class MessageCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The placeholders of a text, in order: each `{name}` (a name of letters, digits and '_'), as
// Texts::Format fills them.
std::vector<std::string> PlaceholdersOf(std::string_view text);

} // namespace Engine::Text
