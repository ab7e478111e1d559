#pragma once

#include "engine/core/Log.h"
#include "engine/text/MessageCatalog.h"

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

// A text's key, as the catalogs list it: what a label shows is looked up when it is made and
// again whenever the language changes.
struct TextKey {
    std::string_view key;
    bool Empty() const { return key.empty(); }
};

// A value for a text's `{name}` placeholder.
struct TextArgument {
    std::string_view name;
    std::string value;
};

// The platform's texts: the message catalogs the content brought, one per language, and the
// language they are shown in. The language is the one chosen (a catalog's tag, `Choose`), else
// the one the system's culture names (its tag, else its language: "pt-PT" finds "pt-BR"), else
// English. A key the language lacks, or has not translated, shows the English text; a key no
// catalog has shows the key itself. Each such gap is logged once per language and key, but in a
// catalog with no texts at all (only its header: the rest still to come), which is all English.
// Generation() moves on whenever what a key gives may have changed, for what shows texts to
// refresh.
class Texts {
public:
    static constexpr std::string_view english = "en";

    explicit Texts(Log log) : log(std::move(log)) {}

    // The catalogs, English among them; replaces those there were. A language chosen must be one
    // of theirs: else std::invalid_argument names the languages there are, and none is chosen.
    void SetCatalogs(std::vector<MessageCatalog> catalogs);
    // `catalog` in place of the one of its language (a whole catalog that came after its
    // header); false, and nothing changes, when there is none of that language.
    bool ReplaceCatalog(MessageCatalog catalog);
    const std::vector<MessageCatalog>& Catalogs() const { return catalogs; }
    // The catalog of a tag, matched without regard to case; nullptr when there is none.
    const MessageCatalog* CatalogFor(std::string_view tag) const;

    // The system culture's name ("de-DE"), which decides the language while none is chosen.
    void SetSystemCulture(std::string cultureName);
    // A catalog's tag, or "" to follow the system. Throws std::invalid_argument naming the
    // languages there are when no catalog has that tag; before there are catalogs the choice is
    // kept as given and checked when they come (a run's `--language`).
    void Choose(std::string_view tag);
    // The tag chosen, "" while the system decides.
    const std::string& Chosen() const { return chosen; }
    // The tag of the language shown ("en" when no catalog matches).
    std::string Language() const;

    std::uint64_t Generation() const { return generation; }

    std::string Get(std::string_view key) const;
    std::string Format(std::string_view key, std::initializer_list<TextArgument> arguments) const;
    // A counted text in the language's plural form for `count`; `{count}` is `countText` (the
    // count as the culture writes it) unless an argument of that name is given.
    std::string Count(std::string_view key, std::uint64_t count, std::string countText,
                      std::initializer_list<TextArgument> arguments = {}) const;

private:
    const MessageCatalog* Shown() const;
    std::string KnownLanguages() const;
    // The form `count` takes (0 for a plain text), from the language shown, else English.
    std::string Lookup(std::string_view key, const std::uint64_t* count) const;
    void Gap(const std::string& language, std::string_view key, const char* what) const;

    Log log;
    std::vector<MessageCatalog> catalogs;
    std::string systemCulture;
    std::string chosen;
    std::uint64_t generation = 1;
    mutable std::set<std::string, std::less<>> logged;
};

// Fills each `{name}` of `text` with its argument's value; a placeholder without an argument
// stays as written.
std::string FillPlaceholders(std::string_view text, std::initializer_list<TextArgument> arguments);

// Tags compared as BCP 47 compares them: without regard to case, '_' as '-'.
bool SameLanguageTag(std::string_view a, std::string_view b);

} // namespace Engine::Text
