// The message catalog reader must turn any file into a catalog or a MessageCatalogError, nothing
// else; what it reads must give a form for every count.
#include "engine/text/MessageCatalog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Engine::Text::MessageCatalog catalog =
            Engine::Text::MessageCatalog::Parse(text, "fuzz.po");
        for (std::uint64_t n : {0ull, 1ull, 7ull, 1001ull, ~0ull}) {
            if (catalog.FormFor(n) >= static_cast<std::size_t>(catalog.PluralForms())) {
                std::abort();
            }
        }
    } catch (const Engine::Text::MessageCatalogError&) {
    }
    return 0;
}
