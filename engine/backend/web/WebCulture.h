#pragma once

#include <string>
#include <string_view>

namespace Engine::Web {

// The browser locale that stands for a normalized culture name, with the fallback ICU gives on
// the desktop: the culture itself or its nearest parent the browser has data for ("de-XX" reads
// as German), else English, whose order and number symbols are the root ones, for the invariant
// culture (""), an unknown language or a malformed name. The browser's own default locale never
// stands in, so an unknown culture reads the same in every browser.
std::string BrowserLocale(std::string_view culture);

} // namespace Engine::Web
