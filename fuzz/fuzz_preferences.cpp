// The preferences reader must turn any document into preferences or a DocumentError, nothing
// else.
#include "game/data/JsonDocument.h"
#include "game/preferences/Preferences.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        Preferences preferences = PreferencesFromJson(text, "preferences.json");
        (void)preferences;
    } catch (const DocumentError&) {
    }
    return 0;
}
