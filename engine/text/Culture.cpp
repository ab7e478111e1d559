/*
 * Turns locale names into one normalized form and builds from it, on demand, the tools that
 * compare text and write numbers. Both constructors and the environment lookup share the same
 * normalization, so the stored name has one shape whichever spelling came in. Only a move changes
 * that name, and it carries the collator and number symbols along, so neither can belong to
 * another culture's name.
 */
#include "engine/text/Culture.h"

#include "engine/text/Collator.h"
#include "engine/text/NumberSymbols.h"

#include <cstdlib>
#include <memory>

namespace Engine::Text {

namespace {

// ASCII only, so the result does not depend on the C locale; other bytes pass through unchanged.
char ToLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char ToUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool AllLetters(std::string_view text) {
    for (char c : text) {
        if (!IsLetter(c)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string NormalizeCultureName(std::string_view name) {
    // A POSIX name's codeset and modifier ("de_DE.UTF-8@euro") say nothing about the culture.
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || EqualsIgnoringCase(name, "C") || EqualsIgnoringCase(name, "POSIX") ||
        EqualsIgnoringCase(name, "invariant")) {
        return {};
    }
    std::string normalized;
    normalized.reserve(name.size());
    bool inExtension = false;
    std::size_t index = 0;
    std::size_t start = 0;
    // In "sr_latn_rs", subtag 0 stays "sr", subtag 1 has four letters and becomes "Latn", and
    // subtag 2 has two and becomes "RS".
    while (true) {
        std::size_t end = name.find_first_of("-_", start);
        std::string_view subtag =
            name.substr(start, end == std::string_view::npos ? end : end - start);
        if (index > 0) {
            normalized += '-';
        }
        // After a singleton ("-u-", "-x-") everything is lower case, even two-letter subtags.
        inExtension = inExtension || (index > 0 && subtag.size() == 1);
        bool script = !inExtension && index == 1 && subtag.size() == 4 && AllLetters(subtag);
        bool region =
            !inExtension && (index == 1 || index == 2) && subtag.size() == 2 && AllLetters(subtag);
        for (std::size_t i = 0; i < subtag.size(); ++i) {
            bool upper = region || (script && i == 0);
            normalized += upper ? ToUpper(subtag[i]) : ToLower(subtag[i]);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
        ++index;
    }
    return normalized;
}

std::string CultureFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to "" counts as unset, but "C" is an answer: with LC_ALL=C and LANG=de_DE
        // the result is "" and LANG is not read.
        if (value != nullptr && *value != '\0') {
            return NormalizeCultureName(value);
        }
    }
    return {};
}

Culture::Culture() : name(CultureFromEnvironment()) {}
Culture::Culture(std::string_view culture) : name(NormalizeCultureName(culture)) {}
// Defined here, where Collator and NumberSymbols are complete types, as unique_ptr needs to delete
// them.
Culture::~Culture() = default;
Culture::Culture(Culture&&) noexcept = default;
Culture& Culture::operator=(Culture&&) noexcept = default;

Collator& Culture::TextCollator() const {
    // This const method writes a mutable member without a lock, hence the rule of one thread.
    if (!collator) {
        collator = std::make_unique<Collator>(name);
    }
    return *collator;
}

const NumberSymbols& Culture::Symbols() const {
    if (!numberSymbols) {
        numberSymbols = std::make_unique<NumberSymbols>(LoadNumberSymbols(name));
    }
    return *numberSymbols;
}

} // namespace Engine::Text
