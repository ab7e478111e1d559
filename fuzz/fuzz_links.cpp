// The links reader must turn any document into the game's addresses or a DocumentError, and
// every address it lets through must be one the browser may be given.
#include "engine/app/Application.h"
#include "game/data/AppLinks.h"
#include "game/data/JsonDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AppLinks links = ParseAppLinks(text, "links.json");
        for (const std::string* address : {&links.rateURL, &links.instagram, &links.facebook,
                                           &links.moregames, &links.Youtobe}) {
            if (!Engine::IsOpenableAddress(*address)) {
                std::abort();
            }
        }
        if (links.links.size() > maximumGenericLinks) {
            std::abort();
        }
        for (const GenericLink& link : links.links) {
            if (!Engine::IsOpenableAddress(link.url) || link.caption.empty()) {
                std::abort();
            }
        }
    } catch (const DocumentError&) {
    }
    return 0;
}
