// The number symbols of a culture from the browser's Intl.NumberFormat, as ICU gives them on the
// desktop.
#include "engine/backend/web/WebCulture.h"
#include "engine/text/NumberSymbols.h"

#include <cstdlib>

// In WebLibrary.js: the four symbols, each ended by a zero byte, in one block the caller frees.
extern "C" char* engine_number_symbols(const char* locale);

namespace Engine::Text {

NumberSymbols LoadNumberSymbols(std::string_view culture) {
    char* block = engine_number_symbols(Web::BrowserLocale(culture).c_str());
    const char* at = block;
    auto next = [&at] {
        std::string symbol(at);
        at += symbol.size() + 1;
        return symbol;
    };
    NumberSymbols symbols;
    symbols.decimalSeparator = next();
    symbols.minusSign = next();
    symbols.nan = next();
    symbols.infinity = next();
    std::free(block);
    return symbols;
}

} // namespace Engine::Text
