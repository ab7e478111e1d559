// The catalog reader must turn any document into a catalog or a ContentError, nothing else.
#include "game/data/AuthoredContent.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AuthoredContent content = ParseAuthoredContent(text, "catalog.json", Engine::Log());
        (void)content;
    } catch (const ContentError&) {
    }
    return 0;
}
