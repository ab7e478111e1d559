// The advertising settings reader must turn any document into settings or a DocumentError,
// nothing else.
#include "game/data/AdvertisingSettings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AdvertisingSettings settings = ParseAdvertisingSettings(text, "advertising.json");
        (void)settings;
    } catch (const DocumentError&) {
    }
    return 0;
}
