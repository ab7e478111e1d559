#pragma once

#include <string_view>
#include <unicode/locid.h>

namespace Engine::Text {

// The ICU locale of a normalized culture name: root for "" and for a name ICU cannot parse.
icu::Locale IcuLocale(std::string_view culture);

} // namespace Engine::Text
