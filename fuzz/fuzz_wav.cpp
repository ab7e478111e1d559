// Sound files come with the content folder, which modders replace: any bytes must become a clip
// or an AudioClipError. (Ogg Vorbis music goes through stb_vorbis, which is not hardened against
// malformed streams; music is authored content.)
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto clip = Engine::DecodeWav(std::span<const std::uint8_t>(data, size), "fuzz");
        (void)clip;
    } catch (const Engine::AudioClipError&) {
    }
    return 0;
}
