/*
 * Turns a WAV file in memory into a clip of 16-bit samples. DecodeWav walks the RIFF chunks,
 * remembering the format and the data wherever they stand, and checks them only after the walk, so
 * their order does not matter. ConvertSample then converts one sample at a time and relies on
 * those checks for the layouts it handles.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace Engine {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;

// Puts the little-endian value together byte by byte, so neither the host's byte order nor
// alignment matters: 0x44 0xAC gives 0xAC44, or 44100. The caller makes sure the bytes exist.
std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint32_t ReadU32(const std::uint8_t* at) {
    // Each byte is widened to unsigned before the shift; a top byte of 0x80 or more shifted by 24
    // as an int would run into the sign bit.
    return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
           (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

bool IsId(const std::uint8_t* at, const char* id) {
    return std::memcmp(at, id, 4) == 0;
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    int blockAlign = 0;
    int bitsPerSample = 0;
};

std::int16_t FromFloat(double value) {
    // NaN is the one value unequal to itself. It becomes silence, as clamping would let it through
    // and rounding it has no defined result.
    if (!(value == value)) {
        return 0;
    }
    value = std::clamp(value, -1.0, 1.0);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives
    // 16384.
    return static_cast<std::int16_t>(std::lround(value * 32767.0));
}

// One sample of the given layout as 16-bit PCM: wider integers keep their top 16 bits.
std::int16_t ConvertSample(const std::uint8_t* at, const Format& format) {
    if (format.tag == formatFloat) {
        if (format.bitsPerSample == 32) {
            float value;
            std::uint32_t bits = ReadU32(at);
            // Copying the bits reinterprets them as a float without breaking the aliasing rules.
            std::memcpy(&value, &bits, sizeof value);
            return FromFloat(value);
        }
        double value;
        std::uint64_t bits = ReadU32(at) | (static_cast<std::uint64_t>(ReadU32(at + 4)) << 32);
        std::memcpy(&value, &bits, sizeof value);
        return FromFloat(value);
    }
    switch (format.bitsPerSample) {
    case 8:
        // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
        // 255 becomes 32512.
        return static_cast<std::int16_t>((at[0] - 128) * 256);
    case 16:
        return static_cast<std::int16_t>(ReadU16(at));
    case 24:
        // Skips the lowest byte: 0x56 0x34 0x12 gives 0x1234.
        return static_cast<std::int16_t>(ReadU16(at + 1));
    // Only 32 bits gets here, since DecodeWav refuses other widths; the two low bytes are skipped.
    default:
        return static_cast<std::int16_t>(ReadU16(at + 2));
    }
}

} // namespace

std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                           const std::string& name) {
    auto fail = [&](const std::string& reason) { return AudioClipError(name + ": " + reason); };
    if (bytes.size() < 12 || !IsId(bytes.data(), "RIFF") || !IsId(bytes.data() + 8, "WAVE")) {
        throw fail("not a RIFF WAVE file");
    }

    std::optional<Format> format;
    std::optional<std::span<const std::uint8_t>> data;
    std::size_t offset = 12;
    // Goes on only while a full 8-byte chunk header is left, which also keeps the subtraction for
    // available from wrapping. Chunks with other ids are stepped over; one that declares 5 bytes
    // takes 8 + 5 + 1 = 14.
    while (offset + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + offset;
        const std::size_t declared = ReadU32(header + 4);
        const std::size_t available = bytes.size() - offset - 8;
        const std::uint8_t* body = header + 8;
        if (IsId(header, "fmt ")) {
            // The declared size and the bytes really present are both tested, because the fields
            // below are read up to body + 15.
            if (declared < 16 || available < 16) {
                throw fail("the fmt chunk is shorter than 16 bytes");
            }
            Format read;
            read.tag = ReadU16(body);
            read.channels = ReadU16(body + 2);
            read.sampleRate = ReadU32(body + 4);
            read.blockAlign = ReadU16(body + 12);
            read.bitsPerSample = ReadU16(body + 14);
            if (read.tag == formatExtensible) {
                if (declared < 40 || available < 40) {
                    throw fail("the extensible fmt chunk is shorter than 40 bytes");
                }
                // The sub-format GUID begins with the plain format code.
                read.tag = ReadU16(body + 24);
            }
            // If a chunk type occurs more than once, the last one counts.
            format = read;
        } else if (IsId(header, "data")) {
            // A writer that streamed the file may leave the size too large: keep what is there.
            data = bytes.subspan(offset + 8, std::min(declared, available));
        }
        // Chunks are padded to an even size.
        offset += 8 + declared + (declared & 1);
    }
    if (!format) {
        throw fail("no fmt chunk");
    }
    if (!data) {
        throw fail("no data chunk");
    }

    const Format& f = *format;
    const bool pcm = f.tag == formatPcm && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                            f.bitsPerSample == 24 || f.bitsPerSample == 32);
    const bool floating = f.tag == formatFloat && (f.bitsPerSample == 32 || f.bitsPerSample == 64);
    if (!pcm && !floating) {
        throw fail("unsupported sample format (code " + std::to_string(f.tag) + ", " +
                   std::to_string(f.bitsPerSample) + " bits); use PCM or float");
    }
    if (f.channels != 1 && f.channels != 2) {
        throw fail(std::to_string(f.channels) + " channels (only mono and stereo are supported)");
    }
    if (f.sampleRate == 0 || f.sampleRate > 1'000'000) {
        throw fail("sample rate " + std::to_string(f.sampleRate) + " is out of range");
    }
    const int sampleBytes = f.bitsPerSample / 8;
    // For 16-bit stereo the block must be 2 * 2 = 4 bytes. This match rules out a zero divisor
    // below and lets the conversion loop step by sampleBytes without gaps between frames.
    if (f.blockAlign != sampleBytes * f.channels) {
        throw fail("block size " + std::to_string(f.blockAlign) + " does not match " +
                   std::to_string(f.channels) + " channels of " + std::to_string(f.bitsPerSample) +
                   " bits");
    }

    // A trailing partial frame is dropped.
    const std::size_t frames = data->size() / static_cast<std::size_t>(f.blockAlign);
    // With 4-byte blocks, 10 bytes of data give 2 frames and 4 stereo samples. An empty data chunk
    // gives a clip without samples.
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(f.channels));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = ConvertSample(data->data() + i * static_cast<std::size_t>(sampleBytes), f);
    }
    return std::make_shared<const AudioClip>(name, static_cast<int>(f.sampleRate), f.channels,
                                             std::move(samples));
}

} // namespace Engine
