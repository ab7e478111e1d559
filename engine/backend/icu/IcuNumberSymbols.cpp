#include "engine/backend/icu/IcuLocale.h"
#include "engine/text/NumberSymbols.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <unicode/dcfmtsym.h>

namespace Engine::Text {

namespace {

std::string Symbol(const icu::DecimalFormatSymbols& symbols,
                   icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
    std::string text;
    symbols.getSymbol(which).toUTF8String(text);
    return text;
}

} // namespace

NumberSymbols LoadNumberSymbols(std::string_view culture) {
    icu::Locale locale = IcuLocale(culture);
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    UErrorCode validStatus = U_ZERO_ERROR;
    icu::Locale valid = symbols.getLocale(ULOC_VALID_LOCALE, validStatus);
    // For a language it has no data for, ICU takes the process's default locale; take root
    // instead, as collation does, so an unknown culture reads the same on every machine.
    if (U_SUCCESS(status) && std::strcmp(valid.getLanguage(), locale.getLanguage()) != 0 &&
        std::strcmp(valid.getLanguage(), icu::Locale::getDefault().getLanguage()) == 0) {
        symbols = icu::DecimalFormatSymbols(icu::Locale::getRoot(), status);
    }
    if (U_FAILURE(status)) {
        throw std::runtime_error("no ICU number symbols for culture \"" + std::string(culture) +
                                 "\": " + u_errorName(status));
    }
    return NumberSymbols{
        .decimalSeparator = Symbol(symbols, icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
        .minusSign = Symbol(symbols, icu::DecimalFormatSymbols::kMinusSignSymbol),
        .nan = Symbol(symbols, icu::DecimalFormatSymbols::kNaNSymbol),
        .infinity = Symbol(symbols, icu::DecimalFormatSymbols::kInfinitySymbol),
    };
}

} // namespace Engine::Text
