/*
 * Picks the catalog a text is shown from and turns a key into finished text. Lookups go through
 * Shown, which weighs the chosen tag, the system culture and English on each call, so no pointer
 * into the catalogs is kept between calls. Get, Format and Count share Lookup, which falls back
 * from the shown catalog to English and then to the key itself, and Format and Count pass the
 * result to FillPlaceholders. Changes to the catalogs or the language raise the generation
 * counter; replacing catalogs also forgets which gaps were logged.
 */
#include "engine/text/Texts.h"

#include <cctype>
#include <stdexcept>

namespace Engine::Text {

namespace {

// Folds one byte to one byte, which is why SameLanguageTag can reject tags of different length at
// once. The cast to unsigned char matters because std::tolower is undefined for negative values
// other than EOF.
char Folded(char c) {
    return c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// "pt-BR" and "pt_BR" both give "pt"; a tag without a separator comes back whole, since substr
// accepts npos as its count.
std::string_view PrimaryLanguage(std::string_view tag) {
    return tag.substr(0, tag.find_first_of("-_"));
}

} // namespace

bool SameLanguageTag(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

void Texts::SetCatalogs(std::vector<MessageCatalog> given) {
    catalogs = std::move(given);
    logged.clear();
    ++generation;
    if (!chosen.empty()) {
        // A choice made before there were catalogs is checked now, and takes their spelling.
        std::string wanted = std::move(chosen);
        // Cleared before Choose, so that a throw leaves no language chosen, and because a
        // moved-from string has no specified content.
        chosen.clear();
        Choose(wanted);
    }
}

bool Texts::ReplaceCatalog(MessageCatalog catalog) {
    for (MessageCatalog& mine : catalogs) {
        if (SameLanguageTag(mine.Language(), catalog.Language())) {
            // Assigned in the same slot, so the catalogs keep their order, which decides between
            // regional variants in Shown. A chosen tag still finds the new catalog even if its
            // spelling differs in case.
            mine = std::move(catalog);
            logged.clear();
            ++generation;
            return true;
        }
    }
    return false;
}

std::string Texts::KnownLanguages() const {
    std::string known;
    for (const MessageCatalog& catalog : catalogs) {
        known += (known.empty() ? "" : ", ") + catalog.Language();
    }
    return known.empty() ? std::string("none") : known;
}

const MessageCatalog* Texts::CatalogFor(std::string_view tag) const {
    for (const MessageCatalog& catalog : catalogs) {
        if (SameLanguageTag(catalog.Language(), tag)) {
            return &catalog;
        }
    }
    return nullptr;
}

void Texts::SetSystemCulture(std::string cultureName) {
    if (cultureName != systemCulture) {
        systemCulture = std::move(cultureName);
        ++generation;
    }
}

void Texts::Choose(std::string_view tag) {
    if (catalogs.empty()) {
        chosen = tag;
        ++generation;
        return;
    }
    if (!tag.empty() && CatalogFor(tag) == nullptr) {
        throw std::invalid_argument("no language \"" + std::string(tag) + "\" (there are " +
                                    KnownLanguages() + ")");
    }
    // Storing the catalog's spelling means that choosing "DE" while "de" is chosen compares equal
    // below and leaves the generation alone.
    std::string tagName = tag.empty() ? std::string() : CatalogFor(tag)->Language();
    if (tagName != chosen) {
        chosen = std::move(tagName);
        ++generation;
    }
}

const MessageCatalog* Texts::Shown() const {
    if (!chosen.empty()) {
        // Null here when the choice was made before any catalogs were set; Lookup and Language
        // both handle that.
        return CatalogFor(chosen);
    }
    if (const MessageCatalog* exact = CatalogFor(systemCulture)) {
        return exact;
    }
    // With "pt-PT" and no exact match, "pt" is compared with each catalog's primary language, and
    // the first match in catalog order wins.
    const std::string_view language = PrimaryLanguage(systemCulture);
    if (!language.empty()) {
        for (const MessageCatalog& catalog : catalogs) {
            if (SameLanguageTag(PrimaryLanguage(catalog.Language()), language)) {
                return &catalog;
            }
        }
    }
    return CatalogFor(english);
}

std::string Texts::Language() const {
    const MessageCatalog* shown = Shown();
    return shown != nullptr ? shown->Language() : std::string(english);
}

void Texts::Gap(const std::string& language, std::string_view key, const char* what) const {
    // The set remembers language and key joined by a newline, so a gap repeats in the log only for
    // another language or after the catalogs change. An empty language stands for a key missing
    // from English too.
    std::string id = language + "\n" + std::string(key);
    if (logged.insert(id).second) {
        log.Write("Texts: " + std::string(what) + " \"" + std::string(key) + "\" in " +
                  (language.empty() ? std::string("any catalog") : "the " + language + " catalog"));
    }
}

std::string Texts::Lookup(std::string_view key, const std::uint64_t* count) const {
    const MessageCatalog* shown = Shown();
    const MessageCatalog* fallback = CatalogFor(english);
    // When the shown language is English both entries are the same catalog, and the second pass
    // merely repeats the first.
    for (const MessageCatalog* catalog : {shown, fallback}) {
        if (catalog == nullptr) {
            continue;
        }
        const Message* message = catalog->Find(key);
        if (message != nullptr && message->Translated()) {
            std::size_t form = 0;
            if (count != nullptr && message->Counted()) {
                form = catalog->FormFor(*count);
            }
            // The plural rule may give a form the message lacks, so the index is capped: form 5 of
            // a message with three forms uses index 2.
            return message->forms[std::min(form, message->forms.size() - 1)];
        }
        // A catalog with no texts yet (its file still on its way) is English without a gap.
        if (catalog == shown && shown != fallback && !shown->Messages().empty()) {
            Gap(shown->Language(), key, message == nullptr ? "no text" : "no translation of");
        }
    }
    if (fallback == nullptr || fallback->Find(key) == nullptr) {
        Gap({}, key, "no text");
    }
    return std::string(key);
}

std::string Texts::Get(std::string_view key) const {
    return Lookup(key, nullptr);
}

std::string Texts::Format(std::string_view key,
                          std::initializer_list<TextArgument> arguments) const {
    return FillPlaceholders(Lookup(key, nullptr), arguments);
}

std::string Texts::Count(std::string_view key, std::uint64_t count, std::string countText,
                         std::initializer_list<TextArgument> arguments) const {
    std::string text = FillPlaceholders(Lookup(key, &count), arguments);
    // The count goes in second, so an argument named "count" has already taken the placeholder and
    // wins over `countText`.
    return FillPlaceholders(text, {{"count", std::move(countText)}});
}

std::string FillPlaceholders(std::string_view text, std::initializer_list<TextArgument> arguments) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t open = text.find('{', at);
        if (open == std::string_view::npos) {
            break;
        }
        std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            // An opening brace that is never closed ends the scan, and the rest of the text is
            // copied as written after the loop.
            break;
        }
        // The name runs from the first opening brace to the next closing one: in "a {b {n}" it is
        // "b {n", so the inner {n} is not filled on its own.
        std::string_view name = text.substr(open + 1, close - open - 1);
        const TextArgument* found = nullptr;
        for (const TextArgument& argument : arguments) {
            if (argument.name == name) {
                // The search goes on after a match, so the last of several arguments with the same
                // name is used.
                found = &argument;
            }
        }
        out.append(text.substr(at, open - at));
        if (found != nullptr) {
            out += found->value;
        } else {
            out.append(text.substr(open, close - open + 1));
        }
        // Scanning resumes behind the placeholder in the source text, so braces inside an inserted
        // value are not expanded in this pass.
        at = close + 1;
    }
    out.append(text.substr(std::min(at, text.size())));
    return out;
}

} // namespace Engine::Text
