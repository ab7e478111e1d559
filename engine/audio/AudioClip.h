#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

// A sound decoded into memory: interleaved 16-bit PCM, mono or stereo. Clips are shared by the
// sources that play them and never change once made.
class AudioClip {
public:
    // Throws std::invalid_argument unless the rate is positive, there are one or two channels
    // and the samples fill whole frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);
    // Appends up to `frames` frames of a stream to `samples`; false once the stream has ended.
    using PieceDecoder =
        std::function<bool(std::vector<std::int16_t>& samples, std::size_t frames)>;
    // A clip of `frameCount` frames whose samples `decode` makes, a piece at a time, when they
    // are first asked for: long music need not be decoded before it plays, nor at all where
    // nothing plays it, and can be decoded between frames instead of in one go.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frameCount,
              PieceDecoder decode);

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    // One frame holds one sample per channel.
    std::size_t FrameCount() const { return frameCount; }
    // Seconds the clip lasts at pitch 1.
    double Duration() const { return static_cast<double>(FrameCount()) / sampleRate; }
    // Throws AudioClipError when a deferred decode fails.
    const std::vector<std::int16_t>& Samples() const;
    // Decodes up to `frames` more frames of a deferred clip; true once every sample is there
    // (at once for a clip made whole). Throws AudioClipError when the decode fails.
    bool DecodeSome(std::size_t frames) const;

private:
    void Check() const;

    std::string name;
    int sampleRate;
    int channels;
    std::size_t frameCount;
    mutable std::vector<std::int16_t> samples;
    mutable PieceDecoder decode;
};

// A sound file that cannot be read or decoded; the message names the file.
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Decodes a WAV file (PCM of 8, 16, 24 or 32 bits, or 32/64-bit float; mono or stereo).
// `name` becomes the clip's name and heads every error message.
std::shared_ptr<const AudioClip> DecodeWav(std::span<const std::uint8_t> bytes,
                                           const std::string& name);
// Decodes an Ogg Vorbis file, mono or stereo.
std::shared_ptr<const AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes,
                                                 const std::string& name);
// An Ogg Vorbis file whose header is read now and whose samples are decoded when first needed.
std::shared_ptr<const AudioClip> OpenOggVorbis(std::vector<std::uint8_t> bytes,
                                               const std::string& name);
// Reads a WAV or Ogg Vorbis file (Ogg decoded when first played), told apart by its first bytes;
// the clip is named after the file's stem. Throws AudioClipError naming the file.
std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file);

} // namespace Engine
