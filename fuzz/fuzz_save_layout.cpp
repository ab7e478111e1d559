// The save's own layout is read without the general reader: whatever it accepts, the general
// reader must read to the same records.
#include "game/save/SaveFile.h"
#include "game/save/SaveFileLayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<SaveData> direct = ReadSaveFileLayout(bytes);
    if (!direct) {
        return 0;
    }
    try {
        if (EncodeSaveFile(DecodeSaveMessage(bytes)) != EncodeSaveFile(*direct)) {
            std::abort();
        }
    } catch (const SaveFormatError&) {
        std::abort(); // accepted by the layout, refused by the general reader
    }
    return 0;
}
