// The save file is outside input: any bytes must decode to the game's records or fail with a
// SaveFormatError, and what decodes must encode again to a file that decodes to the same records
// (the second encoding is the first, byte for byte).
#include "game/save/SaveFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SaveData save;
    try {
        save = DecodeSaveFile(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const SaveFormatError&) {
        return 0;
    }
    const std::string first = EncodeSaveFile(save);
    std::string second;
    try {
        second = EncodeSaveFile(DecodeSaveFile(first));
    } catch (const SaveFormatError&) {
        __builtin_trap(); // the game cannot read what it wrote
    }
    if (second != first) {
        __builtin_trap();
    }
    return 0;
}
