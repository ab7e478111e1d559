// The reader of today's openings must turn any document into a count or a DocumentError, nothing
// else, and what it reads must be written back to the same count.
#include "game/data/JsonDocument.h"
#include "game/stats/DailyCount.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const DailyCount count = DailyCountFromJson(text, "today.json");
        if (count.openings < 0 ||
            DailyCountFromJson(DailyCountToJson(count), "today.json") != count) {
            std::abort();
        }
    } catch (const DocumentError&) {
    }
    return 0;
}
