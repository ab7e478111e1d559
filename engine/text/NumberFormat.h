#pragma once

#include <string>

namespace Engine::Text {

class Culture;

// `value` with `decimals` (0 to 99) places in the culture, as .NET Core 3.0+ writes
// float.ToString("F<decimals>"): the shortest round-trip decimal form rounded half away from
// zero, ASCII digits, the culture's decimal separator and minus sign, no group separators.
// A negative value keeps its sign when it rounds to zero ("-0"); NaN and the infinities are the
// culture's symbols. Throws std::out_of_range for `decimals` outside 0 to 99.
std::string FormatFixed(float value, int decimals, const Culture& culture);

} // namespace Engine::Text
