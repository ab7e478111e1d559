#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

class Collator;
struct NumberSymbols;

// The current culture decides how text compares and how numbers read. It is the main thread's:
// call these from the thread that runs the frame.

// Makes `name` the current culture: a BCP 47 tag ("de-DE") or a POSIX locale name ("de_DE.UTF-8");
// "", "C", "POSIX" and "invariant" choose the invariant culture. A culture the platform has no
// data for falls back the way ICU does: to the nearest parent with data ("de-XX" to "de"), and to
// the invariant culture when the language itself is unknown or the name is malformed; its name
// is kept as given.
void SetCurrentCulture(std::string_view name);

// The normalized name of the current culture ("de-DE"), "" for the invariant culture. Until
// SetCurrentCulture is called, the culture is the one CultureFromEnvironment gives.
const std::string& CurrentCultureName();

// The culture of the process's locale: the first non-empty of LC_ALL, LC_COLLATE and LANG,
// normalized ("de_DE.UTF-8" gives "de-DE", "C" and "POSIX" give ""); "" when none is set.
std::string CultureFromEnvironment();

// `name` as CurrentCultureName reports it: codeset and modifier dropped, '_' made '-', subtags
// in BCP 47 case ("zh_hant_tw" gives "zh-Hant-TW"), the invariant culture's names made "".
std::string NormalizeCultureName(std::string_view name);

// The collator and number symbols of the current culture, built on first use after a change.
Collator& CurrentCollator();
const NumberSymbols& CurrentNumberSymbols();

} // namespace Engine::Text
