#include "engine/backend/web/WebCulture.h"

#include <cstdlib>

// In WebLibrary.js; the answer is the caller's to free.
extern "C" char* engine_browser_locale(const char* culture);

namespace Engine::Web {

std::string BrowserLocale(std::string_view culture) {
    char* locale = engine_browser_locale(std::string(culture).c_str());
    std::string result(locale);
    std::free(locale);
    return result;
}

} // namespace Engine::Web
