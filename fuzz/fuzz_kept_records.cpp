// The kept records' reader must turn any document into records or a DocumentError, nothing else,
// and what it accepts must be written back as a document it reads the same.
#include "game/data/JsonDocument.h"
#include "game/save/KeptRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string written = KeptRecordsToJson(KeptRecordsFromJson(text, "kept.json"));
        if (KeptRecordsToJson(KeptRecordsFromJson(written, "kept.json")) != written) {
            std::abort();
        }
    } catch (const DocumentError&) {
    }
    return 0;
}
