// The statistics reader must turn any document into statistics or a DocumentError, nothing else,
// and what it accepts must be written back as a document it reads the same.
#include "game/data/JsonDocument.h"
#include "game/stats/StatsJson.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Statistics statistics = StatsFromJson(text, "stats.json");
        if (!(StatsFromJson(StatsToJson(statistics), "stats.json") == statistics)) {
            std::abort();
        }
    } catch (const DocumentError&) {
    }
    return 0;
}
