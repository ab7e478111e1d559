#pragma once

#include <string>
#include <string_view>

namespace Engine::Text {

// The symbols a culture writes numbers with, each as UTF-8.
struct NumberSymbols {
    std::string decimalSeparator;
    std::string minusSign;
    std::string nan;
    std::string infinity;
};

// The symbols of `culture` (a normalized culture name; "" is the invariant culture), from the
// platform's locale data; the backend implements it.
NumberSymbols LoadNumberSymbols(std::string_view culture);

} // namespace Engine::Text
