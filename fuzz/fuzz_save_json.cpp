// `caseroll save import` reads a JSON document from the player: it must become a save or a
// DocumentError, nothing else; and the save shown again as JSON must read back to the same file.
#include "game/data/JsonDocument.h"
#include "game/save/SaveFile.h"
#include "game/save/SaveJson.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveData save;
    try {
        save = SaveFromJson(text, "save.json");
    } catch (const DocumentError&) {
        return 0;
    }
    const std::string file = EncodeSaveFile(save);
    std::string again;
    try {
        again = EncodeSaveFile(SaveFromJson(SaveToJson(save), "save.json"));
    } catch (const DocumentError&) {
        __builtin_trap(); // what `save show` prints is refused by `save import`
    }
    if (again != file) {
        __builtin_trap();
    }
    return 0;
}
