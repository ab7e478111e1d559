// The save file is outside input: any bytes must decode to the game's records or fail with a
// SaveFormatError, and what decodes must encode again.
#include "game/save/SaveFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        SaveData save = DecodeSaveFile(std::string(reinterpret_cast<const char*>(data), size));
        (void)EncodeSaveFile(save);
    } catch (const SaveFormatError&) {
    }
    return 0;
}
