#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Text {

class Collator;
struct NumberSymbols;

// A culture decides how text compares and how numbers read. Each platform has one; use it from
// the thread that runs the frame.
class Culture {
public:
    // The culture of the process's locale, as CultureFromEnvironment gives it.
    Culture();
    // `name` is a BCP 47 tag ("de-DE") or a POSIX locale name ("de_DE.UTF-8"); "", "C", "POSIX"
    // and "invariant" choose the invariant culture. A culture the platform has no data for falls
    // back the way ICU does: to the nearest parent with data ("de-XX" to "de"), and to the
    // invariant culture when the language itself is unknown or the name is malformed; its name is
    // kept as given.
    explicit Culture(std::string_view name);
    ~Culture();
    Culture(Culture&&) noexcept;
    Culture& operator=(Culture&&) noexcept;

    // The normalized name ("de-DE"), "" for the invariant culture.
    const std::string& Name() const { return name; }

    // The collator and number symbols, built on first use.
    Collator& TextCollator() const;
    const NumberSymbols& Symbols() const;

private:
    std::string name;
    mutable std::unique_ptr<Collator> collator;
    mutable std::unique_ptr<NumberSymbols> numberSymbols;
};

// The culture of the process's locale: the first non-empty of LC_ALL, LC_COLLATE and LANG,
// normalized ("de_DE.UTF-8" gives "de-DE", "C" and "POSIX" give ""); "" when none is set.
std::string CultureFromEnvironment();

// `name` as Culture::Name reports it: codeset and modifier dropped, '_' made '-', subtags in
// BCP 47 case ("zh_hant_tw" gives "zh-Hant-TW"), the invariant culture's names made "".
std::string NormalizeCultureName(std::string_view name);

} // namespace Engine::Text
