// The catalog reader must turn any document into a catalog or a ContentError, nothing else; a
// rarity's names per language keep within their limits, each language once, and each is what the
// rarity shows in its language.
#include "engine/text/Texts.h"
#include "game/data/AuthoredContent.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        AuthoredContent content = ParseAuthoredContent(text, "catalog.json", Engine::Log());
        for (const auto& rarity : content.raritys) {
            if (rarity->names.size() > maxRarityNames) {
                std::abort();
            }
            for (const auto& [tag, name] : rarity->names) {
                if (name.empty() || name.size() > maxRarityNameBytes ||
                    &rarity->NameIn(tag) != &name) {
                    std::abort();
                }
            }
        }
    } catch (const ContentError&) {
    }
    return 0;
}
