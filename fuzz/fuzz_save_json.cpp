// `caseroll save import` reads a JSON document from the player: it must become a save or a
// DocumentError, nothing else.
#include "game/data/JsonDocument.h"
#include "game/save/SaveJson.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        SaveData save = SaveFromJson(text, "save.json");
        (void)SaveToJson(save);
    } catch (const DocumentError&) {
    }
    return 0;
}
