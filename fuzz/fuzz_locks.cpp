// The skin locks' reader must turn any document into locks or a DocumentError, nothing else,
// and what it reads must be written back to the same locks.
#include "game/data/JsonDocument.h"
#include "game/economy/SkinLocks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const SkinLocks locks = SkinLocksFromJson(text, "locks.json");
        if (SkinLocksFromJson(SkinLocksToJson(locks), "locks.json") != locks) {
            std::abort();
        }
    } catch (const DocumentError&) {
    }
    return 0;
}
