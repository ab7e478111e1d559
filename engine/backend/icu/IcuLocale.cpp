/*
 * Reads the culture name as a BCP 47 language tag; collation and number symbols both come through
 * here, so they agree on which names mean root.
 */
#include "engine/backend/icu/IcuLocale.h"

namespace Engine::Text {

icu::Locale IcuLocale(std::string_view culture) {
    if (culture.empty()) {
        return icu::Locale::getRoot();
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(
        icu::StringPiece(culture.data(), static_cast<int32_t>(culture.size())), status);
    if (U_FAILURE(status) || locale.isBogus()) {
        return icu::Locale::getRoot();
    }
    return locale;
}

} // namespace Engine::Text
