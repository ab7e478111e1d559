// Restore and `caseroll save import` read a backup from the player: it must be checked whole into
// the files to write, or refused with a DocumentError, nothing else.
#include "game/backup/Backup.h"
#include "game/data/JsonDocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool backup = LooksLikeBackup(text);
    try {
        (void)CheckBackup(text, "backup.json");
    } catch (const DocumentError&) {
        return 0;
    }
    // Whatever passes the check is recognised as a backup by `save import`.
    if (!backup) {
        __builtin_trap();
    }
    return 0;
}
