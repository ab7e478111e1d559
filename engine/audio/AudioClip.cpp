/*
 * Keeps a sound's samples either whole from the start or behind a decoder run on demand, and loads
 * sound files by their first bytes. Samples repeats DecodeSome until a deferred clip is complete;
 * a clip without a decoder counts as complete.
 */
#include "engine/audio/AudioClip.h"

#include "engine/files/FileError.h"
#include "engine/files/Files.h"

#include <algorithm>

namespace Engine {

// The frame count is taken before Check runs, so it guards against dividing by zero itself. It
// also reads pcm before the move, because frameCount is declared ahead of samples. Six stereo
// samples give 3 frames.
AudioClip::AudioClip(std::string clipName, int rate, int channelCount,
                     std::vector<std::int16_t> pcm)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount),
      frameCount(channelCount > 0 ? pcm.size() / static_cast<std::size_t>(channelCount) : 0),
      samples(std::move(pcm)) {
    Check();
}

AudioClip::AudioClip(std::string clipName, int rate, int channelCount, std::size_t frames,
                     PieceDecoder decoder)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount), frameCount(frames),
      decode(std::move(decoder)) {
    Check();
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    // Asks for one frame more than announced, so the decoder can run into the stream's end instead
    // of stopping just short of it.
    while (!DecodeSome(frameCount + 1)) {
    }
    return samples;
}

bool AudioClip::DecodeSome(std::size_t frames) const {
    if (!decode) {
        return true;
    }
    if (decode(samples, frames)) {
        return false;
    }
    // Dropping the decoder marks the clip complete. The resize then cuts surplus samples or fills
    // a shortfall with zeros: 1000 stereo frames end as 2000 samples.
    decode = nullptr;
    // What the stream's last page announced is what plays.
    samples.resize(frameCount * static_cast<std::size_t>(channels));
    samples.shrink_to_fit();
    return true;
}

void AudioClip::Check() const {
    if (sampleRate <= 0) {
        throw std::invalid_argument("audio clip " + name + ": sample rate " +
                                    std::to_string(sampleRate) + " is not positive");
    }
    if (channels != 1 && channels != 2) {
        throw std::invalid_argument("audio clip " + name + ": " + std::to_string(channels) +
                                    " channels (only mono and stereo are supported)");
    }
    // The channel check above must come first, as it keeps this divisor from being zero. A
    // deferred clip passes with no samples yet.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip " + name + ": " + std::to_string(samples.size()) +
                                    " samples do not fill whole stereo frames");
    }
}

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file) {
    const std::string shown = file.string();
    std::string read;
    try {
        read = Files::ReadAll(file);
    } catch (const FileError&) {
        throw AudioClipError(shown +
                             (Files::Exists(file) ? ": cannot be read" : ": cannot be opened"));
    }
    std::vector<std::uint8_t> bytes(read.begin(), read.end());
    read = {};
    auto startsWith = [&](std::string_view magic, std::size_t at = 0) {
        return bytes.size() >= at + magic.size() &&
               std::equal(magic.begin(), magic.end(), bytes.begin() + at,
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    std::shared_ptr<const AudioClip> decoded;
    try {
        if (startsWith("RIFF") && startsWith("WAVE", 8)) {
            decoded = DecodeWav(bytes, file.stem().string());
        } else if (startsWith("OggS")) {
            // The bytes are moved because the clip decodes from them after this function has
            // returned.
            decoded = OpenOggVorbis(std::move(bytes), file.stem().string());
        } else {
            throw AudioClipError("is neither a WAV nor an Ogg Vorbis file");
        }
    } catch (const AudioClipError& error) {
        // The decoders name the clip; the file's full path says more.
        std::string reason = error.what();
        // For music/theme.wav, "theme: reason" becomes "music/theme.wav: reason".
        const std::string stemPrefix = file.stem().string() + ": ";
        if (reason.starts_with(stemPrefix)) {
            reason.erase(0, stemPrefix.size());
        }
        throw AudioClipError(shown + ": " + reason);
    }
    return decoded;
}

} // namespace Engine
