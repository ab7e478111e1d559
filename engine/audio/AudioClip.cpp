#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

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
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("audio clip " + name + ": " + std::to_string(samples.size()) +
                                    " samples do not fill whole stereo frames");
    }
}

std::shared_ptr<const AudioClip> LoadAudioClip(const std::filesystem::path& file) {
    const std::string shown = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AudioClipError(shown + ": cannot be opened");
    }
    // In blocks, each copied whole: byte by byte (through a stream iterator, or from chars into
    // bytes), the browser build took most of a second over the music.
    std::vector<std::uint8_t> bytes;
    std::error_code unknown;
    if (const std::uintmax_t size = std::filesystem::file_size(file, unknown); !unknown) {
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(block);
        bytes.insert(bytes.end(), begin, begin + in.gcount());
    }
    if (in.bad()) {
        throw AudioClipError(shown + ": cannot be read");
    }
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
            decoded = OpenOggVorbis(std::move(bytes), file.stem().string());
        } else {
            throw AudioClipError("is neither a WAV nor an Ogg Vorbis file");
        }
    } catch (const AudioClipError& error) {
        // The decoders name the clip; the file's full path says more.
        std::string reason = error.what();
        const std::string stemPrefix = file.stem().string() + ": ";
        if (reason.starts_with(stemPrefix)) {
            reason.erase(0, stemPrefix.size());
        }
        throw AudioClipError(shown + ": " + reason);
    }
    return decoded;
}

} // namespace Engine
